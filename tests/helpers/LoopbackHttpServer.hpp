#pragma once
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng::test {

// A small real HTTP/1.1 server on 127.0.0.1 (a free port chosen by the system) for the HTTP client's tests.
// Every connection gets its own thread and one answer, then is closed. Routes:
//   /ok                 200, body "hello"
//   /slow               200 "late" after 3 s (cut short when the server stops)
//   /huge               200, HugeBodyBytes of 'x' with a Content-Length
//   /huge-unsized       the same body without a Content-Length (ends when the connection closes)
//   /redirect           302 to /ok
//   /redirect-ftp       302 to an ftp:// address
//   /redirect-other-host  302 to /ok on "localhost" (the same server under another host name)
//   /redirect-loop      302 to itself
//   /echo/...           200, the body is the request target exactly as received
//   anything else       404, body "not found"
class LoopbackHttpServer {
 public:
  static constexpr size_t HugeBodyBytes = 8 * 1024 * 1024;

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path) const;
  // Requests whose head was read completely.
  int RequestCount() const { return requests_.load(); }

 private:
  void AcceptLoop();
  void Serve(int fd);
  void Answer(int fd, const std::string& target);
  bool SendAll(int fd, std::string_view data);
  bool SleepUnlessStopped(int milliseconds);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex connectionsMutex_;
  std::vector<std::thread> connections_;
  std::thread acceptThread_;
};

}  // namespace eng::test
