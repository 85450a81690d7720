#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A thin layer over std::regex (ECMAScript syntax). std::regex has no named groups, so patterns use
// positional ones: Group(1) is the first parenthesised group.
//
// The standard library's matcher recurses once per character it consumes and overflows the stack on long
// runs (tens of kilobytes, fewer under sanitizers), so texts longer than MaxInputBytes are not searched:
// they log "Regex input too long" and match nothing. An invalid pattern logs "Invalid regular expression: "
// + pattern and matches nothing.
class Regex {
 public:
  static constexpr size_t MaxInputBytes = 8192;

  struct Match {
    size_t position = 0;              // byte offset of the whole match in the searched text
    size_t length = 0;                // its length in bytes
    std::vector<std::string> groups;  // [0] the whole match, then each group ("" when it took no part)
    // "" for a group the pattern does not have.
    const std::string& Group(size_t index) const;
  };
  using Replacer = std::function<std::string(const Match&)>;
  // The value for a placeholder name, or nullptr to leave the placeholder as written.
  using Lookup = std::function<const std::string*(std::string_view name)>;

  explicit Regex(std::string_view pattern);

  bool Valid() const { return valid_; }
  const std::string& Pattern() const { return pattern_; }

  bool IsMatch(std::string_view text) const { return Find(text).has_value(); }
  // The first match anywhere in the text.
  std::optional<Match> Find(std::string_view text) const;
  // Every non-overlapping match, left to right.
  std::vector<Match> FindAll(std::string_view text) const;
  // The text with each match replaced by what `replacer` returns for it.
  std::string Replace(std::string_view text, const Replacer& replacer) const;

  // Placeholders are a name in braces, "{([^}]*)}"; the name may be empty ("{}").
  // Each name once, in order of first appearance.
  static std::vector<std::string> PlaceholderNames(std::string_view text);
  // One pass over the text: a placeholder whose name `lookup` knows becomes its value, any other stays as
  // written. Inserted values are not searched again, so a value holding braces stays as it is.
  static std::string ReplacePlaceholders(std::string_view text, const Lookup& lookup);
  static std::string ReplacePlaceholders(std::string_view text,
                                         const std::map<std::string, std::string, std::less<>>& values);

 private:
  bool Searchable(std::string_view text) const;
  static const Regex& PlaceholderPattern();

  std::string pattern_;
  std::regex regex_;
  bool valid_ = false;
};

}  // namespace eng
