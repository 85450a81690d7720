#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// INI text: [section] headings and key = value (or key: value) lines, parsed with inih. Keys before the
// first heading belong to the section "". Names and values are trimmed and compared exactly. A repeated key
// keeps its last value; an indented line after a key continues that key's value on a new line. Comments
// start a line with ';' or '#', or follow whitespace with ';'.
//
// Outside text is capped: a text over MaxTextBytes is refused whole ("INI text too large"), a line longer
// than the parser's line buffer (about 200 bytes) is skipped ("INI line too long"), and a line that is no
// heading, pair or comment is skipped ("INI syntax error at line N"); everything else is kept.
class Ini {
 public:
  static constexpr size_t MaxTextBytes = 256 * 1024;

  static Ini Parse(std::string_view text);

  bool HasSection(std::string_view section) const { return Find(section) != nullptr; }
  bool HasKey(std::string_view section, std::string_view key) const;
  // The key's value, or `fallback` when the section or key is missing.
  std::string Get(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  // In the order of first appearance.
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
  };
  struct Parser;

  const Section* Find(std::string_view section) const;
  Section& FindOrAdd(std::string_view section);
  void Set(std::string_view section, std::string_view key, std::string_view value, bool continuation);

  std::vector<Section> sections_;
};

}  // namespace eng
