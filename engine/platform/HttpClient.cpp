/*
 * Checks a URL's scheme and percent-encodes text for a URL path, working byte by byte on plain
 * ASCII ranges so that the locale plays no part.
 */
#include "engine/platform/HttpClient.hpp"

namespace eng {

namespace {

// Only text is folded to lower case, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool HttpClient::IsAllowedUrl(std::string_view url) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  }
  return false;
}

std::string HttpClient::EscapePathSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // "." and ".." would be read as dot segments and move the request to another path.
  const bool onlyDots = text.find_first_not_of('.') == std::string_view::npos;
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Bytes above 127 can be negative as char, and the shift below would then give a negative
    // index into kHex.
    auto c = static_cast<unsigned char>(ch);
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '~' || (c == '.' && !onlyDots);
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      // High half first: "/" is 0x2F and becomes "%2F".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
