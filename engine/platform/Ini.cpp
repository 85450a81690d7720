/*
 * Reads INI text into a list of sections, each a list of key and value pairs, and answers lookups
 * by walking those lists. Parse hands inih two callbacks: ReadLine feeds it the text line by line,
 * and OnValue passes the pairs it reports on to Set. Both work on one Parser, in which ReadLine
 * notes for OnValue whether the line was indented.
 */
#include "engine/platform/Ini.hpp"

#include <ini.h>

#include <cstring>

#include "engine/base/Log.hpp"

namespace eng {

// Feeds inih one line at a time from memory, so the text needs no terminator, and remembers what the
// handler needs to tell a continuation line from a repeated key.
struct Ini::Parser {
  Ini* ini = nullptr;
  std::string_view text;
  size_t pos = 0;
  bool lineIndented = false;
  std::string lastSection, lastKey;
  bool haveLast = false;

  static char* ReadLine(char* buffer, int size, void* user) {
    auto* p = static_cast<Parser*>(user);
    if (p->pos >= p->text.size() || size < 2) return nullptr;
    size_t end = p->text.find('\n', p->pos);
    end = end == std::string_view::npos ? p->text.size() : end + 1;
    std::string_view line = p->text.substr(p->pos, end - p->pos);
    p->pos = end;
    // One byte of the buffer is kept for the terminator.
    if (line.size() > static_cast<size_t>(size - 1)) {
      Log::Warning("INI line too long");
      line = "\n";  // keeps the line numbers of later errors right
    }
    std::memcpy(buffer, line.data(), line.size());
    buffer[line.size()] = '\0';
    p->lineIndented = line[0] == ' ' || line[0] == '\t';
    return buffer;
  }

  static int OnValue(void* user, const char* section, const char* name, const char* value) {
    auto* p = static_cast<Parser*>(user);
    // inih reports a continuation line as another value of the same key, so "a = 1" followed by an
    // indented "2" arrives as two calls for a. The indent tells this from a repeated key, whose
    // new value replaces the old one.
    bool continuation = p->haveLast && p->lineIndented && p->lastSection == section && p->lastKey == name;
    p->ini->Set(section, name, value ? value : "", continuation);
    p->lastSection = section;
    p->lastKey = name;
    p->haveLast = true;
    // inih takes a zero from the handler as an error on this line.
    return 1;
  }
};

Ini Ini::Parse(std::string_view text) {
  Ini ini;
  if (text.size() > MaxTextBytes) {
    Log::Error("INI text too large");
    return ini;
  }
  Parser parser;
  parser.ini = &ini;
  parser.text = text;
  int result = ini_parse_stream(&Parser::ReadLine, &parser, &Parser::OnValue, &parser);
  // A positive result is the number of the first bad line; pairs after it are still in the result.
  if (result > 0) Log::Warning("INI syntax error at line " + std::to_string(result));
  if (result < 0) Log::Error("INI parser out of memory");
  return ini;
}

const Ini::Section* Ini::Find(std::string_view section) const {
  for (const Section& s : sections_) {
    if (s.name == section) return &s;
  }
  return nullptr;
}

// Adding a section may move the others in memory, so a returned reference holds only until the
// next section is added.
Ini::Section& Ini::FindOrAdd(std::string_view section) {
  for (Section& s : sections_) {
    if (s.name == section) return s;
  }
  sections_.push_back(Section{std::string(section), {}});
  return sections_.back();
}

void Ini::Set(std::string_view section, std::string_view key, std::string_view value, bool continuation) {
  Section& s = FindOrAdd(section);
  for (auto& [k, v] : s.values) {
    if (k != key) continue;
    if (continuation) {
      v += '\n';
      v += value;
    } else {
      v = value;
    }
    return;
  }
  s.values.emplace_back(std::string(key), std::string(value));
}

bool Ini::HasKey(std::string_view section, std::string_view key) const {
  const Section* s = Find(section);
  if (!s) return false;
  for (const auto& [k, v] : s->values) {
    if (k == key) return true;
  }
  return false;
}

// A key that is present with an empty value gives the empty string, not the fallback.
std::string Ini::Get(std::string_view section, std::string_view key, std::string_view fallback) const {
  if (const Section* s = Find(section)) {
    for (const auto& [k, v] : s->values) {
      if (k == key) return v;
    }
  }
  return std::string(fallback);
}

std::vector<std::string> Ini::SectionNames() const {
  std::vector<std::string> names;
  // Sections are created only through Set, so a name appears here once a key has been stored under
  // it.
  for (const Section& s : sections_) names.push_back(s.name);
  return names;
}

std::vector<std::string> Ini::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* s = Find(section)) {
    for (const auto& [k, v] : s->values) names.push_back(k);
  }
  return names;
}

}  // namespace eng
