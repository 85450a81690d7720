/*
 * Decides which URLs and redirects a request may use, and escapes text for use in a URL path. Both
 * URL checks compare the parts libcurl's parser extracts, lower-cased and with the default port
 * filled in, so different spellings of one origin match. Anything that cannot be parsed is
 * refused.
 */
#include "engine/platform/HttpClient.hpp"

#include <curl/curl.h>

#include <optional>

namespace eng {

namespace {

struct UrlParts {
  std::string scheme, host, port;
};

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The scheme, host and port of an absolute URL, by libcurl's own parser (the one that will request it).
std::optional<UrlParts> Split(std::string_view url) {
  // c_str() below would end at an embedded NUL, and the check would then cover only part of the
  // URL.
  if (url.find('\0') != std::string_view::npos) return std::nullopt;
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  std::optional<UrlParts> parts;
  const std::string text(url);
  if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    // CURLU_DEFAULT_PORT supplies 443 for an https URL without a port, so it equals one that
    // spells out ":443".
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
      parts = UrlParts{Lower(scheme), Lower(host), port};
    // The chain above stops at the first failure, leaving later pointers null, which curl_free
    // accepts.
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(u);
  return parts;
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // 127.0.0.0/8 as four dotted decimal parts.
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3;
}

// Only `text` is lower-cased, so `prefix` must be given in lower case.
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
  const bool https = StartsWithNoCase(url, "https://");
  if (!https && !StartsWithNoCase(url, "http://")) return false;
  std::optional<UrlParts> parts = Split(url);
  if (!parts || parts->host.empty()) return false;
  return https ? parts->scheme == "https" : parts->scheme == "http" && IsLoopbackHost(parts->host);
}

bool HttpClient::IsAllowedRedirect(std::string_view from, std::string_view to) {
  if (!IsAllowedUrl(from) || !IsAllowedUrl(to)) return false;
  std::optional<UrlParts> a = Split(from), b = Split(to);
  // Only the path and what follows may differ; moving from port 443 to 8443 on the same host is
  // refused.
  return a && b && a->scheme == b->scheme && a->host == b->host && a->port == b->port;
}

std::string HttpClient::EscapePathSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // "." and ".." would be read as dot segments and move the request to another path.
  const bool onlyDots = text.find_first_not_of('.') == std::string_view::npos;
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, so that bytes from 0x80 up give table indexes of 0 to 15 below: '/' is 0x2F and
    // becomes "%2F", while ".." becomes "%2E%2E".
    auto c = static_cast<unsigned char>(ch);
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '~' || (c == '.' && !onlyDots);
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
