/*
 * Runs the curl-based HTTP client against a small server on the loopback address and checks
 * results, limits, URL rules, order and cancellation. The client works in the background and posts
 * completions to a MainThreadQueue; a callback runs only when the test thread drains that queue.
 * The tests therefore either wait for jobs to be queued without running them, or drain until a
 * result has arrived. The queue has to outlive the client, because destroying the client still
 * posts completions.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/CurlHttpClient.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "tests/helpers/LoopbackHttpServer.hpp"

namespace eng {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Waits until `pred` holds, draining one job per turn like the engine's frame loop.
template <class Pred>
bool DrainUntil(MainThreadQueue& queue, Pred pred, milliseconds limit = milliseconds(15000)) {
  auto end = Clock::now() + limit;
  while (!pred()) {
    // The condition is tested before the deadline, so a late success still counts, and a lost
    // completion fails the test instead of hanging it.
    if (Clock::now() > end) return false;
    // Sleeps only when nothing was waiting. Draining one job at a time lets the condition be
    // checked between jobs, so no job runs after the one that fulfils it.
    if (queue.Drain(1) == 0) std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

// Only watches the size and never drains, so a test can show that a transfer has finished while
// its callback has not run yet. More than `count` jobs also satisfy it.
bool WaitQueued(MainThreadQueue& queue, size_t count, milliseconds limit = milliseconds(15000)) {
  auto end = Clock::now() + limit;
  while (queue.Size() < count) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

// Finds a port with no listener: binding with port 0 lets the system pick a free one, getsockname
// reads it back, and the socket is closed without ever listening.
int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// Gives each test its own server, queue and client. Members are destroyed in reverse order, so the
// client goes first, while the queue it posts its last completions to and the server still exist.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  // Runs one request and checks that its completion waits for the queue and runs on this thread.
  HttpResult Fetch(HttpRequest request) {
    // Stays empty until the callback runs, which tells "not completed yet" apart from a result
    // with empty fields.
    std::optional<HttpResult> result;
    std::thread::id ranOn;
    client->Get(std::move(request), [&](HttpResult r) {
      ranOn = std::this_thread::get_id();
      result = std::move(r);
    });
    EXPECT_TRUE(WaitQueued(queue, 1));
    EXPECT_FALSE(result.has_value()) << "completed before the queue was drained";
    EXPECT_TRUE(DrainUntil(queue, [&] { return result.has_value(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // If no completion came, the test goes on with a recognisable error text instead of reading an
    // empty optional.
    return result.value_or(HttpResult{"no completion", {}, 0});
  }

  test::LoopbackHttpServer server;
  MainThreadQueue queue;
  std::unique_ptr<CurlHttpClient> client = std::make_unique<CurlHttpClient>(queue);
};

TEST_F(CurlHttpClientTest, AnswersAndFailuresAreReportedWithTheirFixedTexts) {
  struct Case {
    const char* path;
    size_t cap;
    long totalMs;
    std::string error;  // exact, or a prefix when it ends with ": "
    long status;
    std::string body;
  };
  const std::string hugeCapText(HttpClient::TooLargeError);
  // A 404 is an error but keeps its body, whereas a body over the cap is dropped although the
  // status stays 200. "hello" has five bytes, so a cap of 4 is just too small. A refused redirect
  // reports the 302 itself, not the status of its target.
  const Case cases[] = {
      {"/ok", 1024, 5000, "", 200, "hello"},
      {"/redirect", 1024, 5000, "", 200, "hello"},
      {"/missing", 1024, 5000, "HTTP error 404", 404, "not found"},
      {"/ok", 4, 5000, hugeCapText, 200, ""},  // one byte over the cap
      {"/huge", 64 * 1024, 5000, hugeCapText, 200, ""},
      {"/huge-unsized", 64 * 1024, 5000, hugeCapText, 200, ""},
      {"/redirect-ftp", 1024, 5000, std::string(HttpClient::RedirectRefusedError), 302, ""},
      {"/redirect-other-host", 1024, 5000, std::string(HttpClient::RedirectRefusedError), 302, ""},
      {"/redirect-loop", 1024, 5000, std::string(HttpClient::RedirectRefusedError), 302, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResult r = Fetch({server.Url(c.path), milliseconds(2000), milliseconds(c.totalMs), c.cap});
    if (c.error.size() > 2 && c.error.compare(c.error.size() - 2, 2, ": ") == 0) {
      EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
      EXPECT_GT(r.error.size(), c.error.size());
    } else {
      EXPECT_EQ(r.error, c.error);
    }
    EXPECT_EQ(r.Ok(), c.error.empty());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body.size(), c.body.size());  // sizes first: a wrongly kept huge body would flood the log
    EXPECT_EQ(r.body.substr(0, 64), c.body);
  }
}

TEST_F(CurlHttpClientTest, ASlowServerHitsTheTotalTimeout) {
  auto start = Clock::now();
  // The third field is the limit for the whole transfer. At 300 ms it ends long before the answer,
  // so no status has arrived and it stays 0.
  HttpResult r = Fetch({server.Url("/slow"), milliseconds(2000), milliseconds(300), 1024});
  EXPECT_EQ(r.error, HttpClient::TimedOutError);
  EXPECT_EQ(r.status, 0);
  EXPECT_LT(Clock::now() - start, milliseconds(2500));  // the server answers after 3 s
}

TEST_F(CurlHttpClientTest, ZeroTimeoutsFallBackToDefaultsInsteadOfWaitingForEver) {
  // Zero and negative values both count as not set. The defaults must still leave enough time for
  // a normal answer.
  HttpResult r = Fetch({server.Url("/ok"), milliseconds(0), milliseconds(-5), 1024});
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.body, "hello");
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsUrlsAreRequested) {
  const std::string port = std::to_string(server.Port());
  // Covers other schemes, a missing scheme, a scheme without a host and an empty string.
  const std::vector<std::string> urls = {"ftp://127.0.0.1:" + port + "/ok", "file:///etc/hostname",
                                         "127.0.0.1:" + port + "/ok", "http://", ""};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    HttpResult r = Fetch({url, milliseconds(1000), milliseconds(1000), 1024});
    EXPECT_EQ(r.error, HttpClient::UnsupportedUrlError);
  }
  // Has to come before the next fetch, which does reach the server. The refused URLs must fail
  // without a single request being sent.
  EXPECT_EQ(server.RequestCount(), 0);
  // The scheme is compared without regard to case. Success here also shows that the port used in
  // the refused URLs was a working one.
  EXPECT_EQ(Fetch({"HTTP://127.0.0.1:" + port + "/ok", milliseconds(1000), milliseconds(2000), 1024}).body,
            "hello");
}

TEST(HttpClientUrls, HttpsAnywhereAndPlainHttpOnlyToALoopbackAddress) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://redeem.example.org/quarn/redeem/ABC", true},
      {"HTTPS://Example.org", true},
      {"http://127.0.0.1:8080/x", true},
      {"http://127.9.8.7/x", true},
      {"http://localhost/x", true},
      {"http://[::1]:99/x", true},
      {"http://example.org/x", false},
      {"http://127.0.0.1.example.org/x", false},
      {"http://10.0.0.1/x", false},
      {"ftp://127.0.0.1/x", false},
      {"https://", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpClient::IsAllowedUrl(c.url), c.allowed) << c.url;
  // 443 is the default port of https, so writing it out names the same origin. Another host or
  // another port does not.
  EXPECT_TRUE(HttpClient::IsAllowedRedirect("https://a.org/x", "https://a.org:443/y"));
  EXPECT_FALSE(HttpClient::IsAllowedRedirect("https://a.org/x", "https://b.org/x"));
  EXPECT_FALSE(HttpClient::IsAllowedRedirect("https://a.org/x", "https://a.org:8443/x"));
  // Plain http to localhost is allowed as a first request, but a redirect may not step down to it
  // from https.
  EXPECT_FALSE(HttpClient::IsAllowedRedirect("https://localhost/x", "http://localhost/x")) << "leaves https";
}

TEST_F(CurlHttpClientTest, ARefusedConnectionIsANetworkError) {
  HttpResult r = Fetch({"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok", milliseconds(1000),
                        milliseconds(2000), 1024});
  // Only the beginning of the text is fixed, so the test compares the prefix and prints the whole
  // error if it differs.
  EXPECT_EQ(r.error.rfind(HttpClient::NetworkErrorPrefix, 0), 0u) << r.error;
  EXPECT_EQ(r.status, 0);
}

TEST_F(CurlHttpClientTest, CompletionsArriveInRequestOrderOnePerDrain) {
  std::vector<std::string> bodies;
  // The middle request ends in a 404, which shows that a failure keeps its place in the order.
  for (const char* path : {"/echo/1", "/missing", "/echo/3"}) {
    client->Get({server.Url(path), milliseconds(2000), milliseconds(5000), 1024},
                [&](HttpResult r) { bodies.push_back(r.body); });
  }
  // All three transfers are finished here, yet no callback has run. From now on the drain count
  // alone decides how many do.
  ASSERT_TRUE(WaitQueued(queue, 3));
  EXPECT_TRUE(bodies.empty());
  EXPECT_EQ(queue.Drain(1), 1u);
  EXPECT_EQ(bodies, (std::vector<std::string>{"/echo/1"}));
  queue.Drain(2);
  EXPECT_EQ(bodies, (std::vector<std::string>{"/echo/1", "not found", "/echo/3"}));
}

TEST_F(CurlHttpClientTest, DestroyingTheClientCancelsTheTransferInFlightAndThoseWaiting) {
  std::vector<std::string> errors;
  auto record = [&](HttpResult r) { errors.push_back(r.error); };
  // The slow request goes first and keeps the client busy, so the second is still waiting when the
  // client is destroyed.
  client->Get({server.Url("/slow"), milliseconds(2000), milliseconds(10000), 1024}, record);
  client->Get({server.Url("/ok"), milliseconds(2000), milliseconds(10000), 1024}, record);
  // Waits until the server has seen the slow request. Without this the client might be destroyed
  // before any transfer was in flight.
  auto end = Clock::now() + milliseconds(5000);
  while (server.RequestCount() < 1 && Clock::now() < end) std::this_thread::sleep_for(milliseconds(2));
  ASSERT_EQ(server.RequestCount(), 1);

  auto start = Clock::now();
  client.reset();
  EXPECT_LT(Clock::now() - start, milliseconds(1000));  // the slow answer would take 3 s
  // The destructor does not call the callbacks itself; it leaves both completions in the queue,
  // which the test drains after the client is gone.
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(queue.Drain(10), 2u);
  const std::string cancelled(HttpClient::CancelledError);
  EXPECT_EQ(errors, (std::vector<std::string>{cancelled, cancelled}));
  // Still 1: the waiting request was cancelled without ever being sent.
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST(HttpClient, EscapedPathSegmentsReachTheServerAsOneSegment) {
  struct Case {
    const char* raw;
    const char* escaped;
  };
  // A raw slash would split the segment, "?" would begin a query and "#" a fragment. ".." is
  // escaped because it would mean the parent directory, while the dot in "v1.2" stays. Other bytes
  // are escaped one by one, so the two bytes of a UTF-8 "é" become %C3%A9.
  const Case cases[] = {
      {"ABC123", "ABC123"},         {"a b/c?d#e", "a%20b%2Fc%3Fd%23e"}, {"..", "%2E%2E"},
      {"v1.2~x_y-z", "v1.2~x_y-z"}, {"\xc3\xa9%", "%C3%A9%25"},         {"", ""},
  };
  test::LoopbackHttpServer server;
  MainThreadQueue queue;
  // Declared after the queue so that it is destroyed before it.
  CurlHttpClient client(queue);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    const std::string escaped = HttpClient::EscapePathSegment(c.raw);
    EXPECT_EQ(escaped, c.escaped);
    std::optional<HttpResult> r;
    client.Get({server.Url("/echo/" + escaped), milliseconds(2000), milliseconds(5000), 1024},
               [&](HttpResult res) { r = std::move(res); });
    ASSERT_TRUE(DrainUntil(queue, [&] { return r.has_value(); }));
    // The server echoes the path as it came in, still escaped, so equality shows that nothing on
    // the way decoded or shortened it.
    EXPECT_EQ(r->body, "/echo/" + escaped);
  }
}

}  // namespace
}  // namespace eng
