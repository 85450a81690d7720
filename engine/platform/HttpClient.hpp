#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// One HTTP GET. Timeouts of zero or less fall back to the defaults, so a request can never wait for ever.
// The total timeout covers every redirect of the request.
struct HttpRequest {
  std::string url;  // https://, or http:// to a loopback address only
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds totalTimeout{10000};
  size_t maxBodyBytes = 64 * 1024;  // a longer answer is cut off with an error
};

struct HttpResult {
  std::string error;  // empty on success
  std::string body;
  long status = 0;  // 0 when no answer arrived
  bool Ok() const { return error.empty(); }
};

// Issues GET requests off the main thread. The completion of every accepted request runs exactly once, on
// the thread that drains the MainThreadQueue the client was built with, never inside Get itself.
class HttpClient {
 public:
  using Callback = std::function<void(HttpResult)>;

  // The fixed error texts; transport failures read "Network error: " followed by the library's reason.
  static constexpr std::string_view UnsupportedUrlError = "Unsupported URL";
  static constexpr std::string_view CancelledError = "Request cancelled";
  static constexpr std::string_view TimedOutError = "Request timed out";
  static constexpr std::string_view TooLargeError = "Response body too large";
  static constexpr std::string_view NetworkErrorPrefix = "Network error: ";
  // Followed by the status code: "HTTP error 404".
  static constexpr std::string_view HttpErrorPrefix = "HTTP error ";
  // A redirect to another host or scheme, to an unsupported URL, or one too many.
  static constexpr std::string_view RedirectRefusedError = "Redirect refused";

  virtual ~HttpClient() = default;
  virtual void Get(HttpRequest request, Callback done) = 0;

  // True for an absolute https:// URL, or an http:// one whose host is a loopback address (127.0.0.0/8,
  // ::1, localhost), which only tests and local tools use. The scheme may be in any letter case.
  static bool IsAllowedUrl(std::string_view url);
  // A redirect from `from` may go to `to` only when `to` is allowed, keeps the scheme and stays on the
  // same host and port.
  static bool IsAllowedRedirect(std::string_view from, std::string_view to);
  // Percent-encodes everything but unreserved characters, so text from outside (a code typed or taken from
  // a link) stays one path segment and cannot add segments, a query or a fragment.
  static std::string EscapePathSegment(std::string_view text);
};

}  // namespace eng
