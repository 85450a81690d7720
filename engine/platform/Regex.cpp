/*
 * Wraps std::regex searching and builds placeholder substitution on top of it. Find and FindAll
 * first pass through Searchable, then copy results into Match objects; Replace works from FindAll,
 * and the placeholder functions work from Replace or FindAll with one shared pattern.
 */
#include "engine/platform/Regex.hpp"

#include "engine/base/Log.hpp"

namespace eng {

namespace {

using Iterator = std::regex_iterator<const char*>;

// The cmatch only points into the searched text, so groups are copied out as strings and the
// result can outlive that text. Positions are counted from base, which must be the start of the
// search.
Regex::Match ToMatch(const std::cmatch& m, const char* base) {
  Regex::Match out;
  out.position = static_cast<size_t>(m[0].first - base);
  out.length = static_cast<size_t>(m[0].length());
  out.groups.reserve(m.size());
  for (size_t i = 0; i < m.size(); ++i) out.groups.push_back(m[i].matched ? m[i].str() : std::string());
  return out;
}

}  // namespace

const std::string& Regex::Match::Group(size_t index) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  return index < groups.size() ? groups[index] : kNone;
}

Regex::Regex(std::string_view pattern) : pattern_(pattern) {
  try {
    regex_ = std::regex(pattern_, std::regex::ECMAScript);
    valid_ = true;
  } catch (const std::regex_error&) {
    Log::Error("Invalid regular expression: " + pattern_);
  }
}

bool Regex::Searchable(std::string_view text) const {
  if (!valid_) return false;
  if (text.size() > MaxInputBytes) {
    Log::Warning("Regex input too long");
    return false;
  }
  return true;
}

std::optional<Regex::Match> Regex::Find(std::string_view text) const {
  if (!Searchable(text)) return std::nullopt;
  std::cmatch m;
  if (!std::regex_search(text.data(), text.data() + text.size(), m, regex_)) return std::nullopt;
  return ToMatch(m, text.data());
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const {
  std::vector<Match> out;
  if (!Searchable(text)) return out;
  for (Iterator it(text.data(), text.data() + text.size(), regex_), end; it != end; ++it) {
    out.push_back(ToMatch(*it, text.data()));
  }
  return out;
}

// Copies the gap before each match, then the replacement. In "Hi {name}!" the match has position 3
// and length 6, so "Hi " is copied first and copying resumes at 9 with "!". Text that cannot be
// searched has no matches and comes back unchanged.
std::string Regex::Replace(std::string_view text, const Replacer& replacer) const {
  std::string out;
  size_t copied = 0;
  for (const Match& m : FindAll(text)) {
    out.append(text.substr(copied, m.position - copied));
    out += replacer(m);
    copied = m.position + m.length;
  }
  out.append(text.substr(copied));
  return out;
}

const Regex& Regex::PlaceholderPattern() {
  static const Regex pattern("\\{([^}]*)\\}");
  return pattern;
}

std::vector<std::string> Regex::PlaceholderNames(std::string_view text) {
  std::vector<std::string> names;
  for (const Match& m : PlaceholderPattern().FindAll(text)) {
    bool seen = false;
    for (const std::string& n : names) seen = seen || n == m.Group(1);
    if (!seen) names.push_back(m.Group(1));
  }
  return names;
}

std::string Regex::ReplacePlaceholders(std::string_view text, const Lookup& lookup) {
  return PlaceholderPattern().Replace(text, [&](const Match& m) {
    const std::string* value = lookup(m.Group(1));
    // Group 0 is the placeholder with its braces, so an unknown name is put back as written.
    return value ? *value : m.Group(0);
  });
}

std::string Regex::ReplacePlaceholders(std::string_view text,
                                       const std::map<std::string, std::string, std::less<>>& values) {
  return ReplacePlaceholders(text, [&](std::string_view name) -> const std::string* {
    auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
  });
}

}  // namespace eng
