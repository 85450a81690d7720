/*
 * Serves canned HTTP answers over real loopback sockets. One thread accepts connections and starts
 * a further thread for each, which reads the request head, cuts the target out of the request line
 * and sends the answer chosen for it. The waiting loops look at a shared stop flag at short
 * intervals, so destruction can end them without closing sockets under them. The list of
 * connection threads is shared between the accept thread and the destructor, and is guarded by a
 * mutex.
 */
#include "tests/helpers/LoopbackHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace eng::test {

namespace {

// `extra` is spliced in between two header lines, so each header in it must bring its own CRLF.
std::string Response(int status, std::string_view reason, std::string_view body,
                     std::string_view extra = {}) {
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
  out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  out += extra;
  out += "Connection: close\r\n\r\n";
  out += body;
  return out;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) throw std::runtime_error("loopback server: socket failed");
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below writes the choice back into
  // `addr`, where port_ is read from.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("loopback server: bind failed");
  }
  port_ = ntohs(addr.sin_port);
  // Started last, because the loop uses listenFd_ at once and a throw above must not leave a
  // running thread behind.
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  // The accept thread must end first: after that nothing can add to connections_, so the swap
  // below catches every connection thread.
  acceptThread_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard<std::mutex> lock(connectionsMutex_);
    connections.swap(connections_);
  }
  for (std::thread& t : connections) t.join();
  ::close(listenFd_);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::AcceptLoop() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 20 ms timeout bounds how long a set stop_ goes unnoticed while no client connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(connectionsMutex_);
    connections_.emplace_back([this, fd] {
      Serve(fd);
      ::close(fd);
    });
  }
}

void LoopbackHttpServer::Serve(int fd) {
  std::string head;
  char buffer[4096];
  // The whole head is searched after each read, so a blank line split across two reads is still
  // found. The size is tested before reading, so the head can grow to 16383 + 4096 bytes.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
    pollfd p{fd, POLLIN, 0};
    if (stop_ || ::poll(&p, 1, 20) < 0) return;
    // A timeout leaves revents at 0 and comes back round to the stop_ test.
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    head.append(buffer, static_cast<size_t>(n));
  }
  // Request line: METHOD SP target SP version.
  size_t first = head.find(' ');
  // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the target is the 3 characters from index
  // 4, "/ok".
  size_t second = first == std::string::npos ? first : head.find(' ', first + 1);
  if (second == std::string::npos) return;
  // Counted before answering, so a client that holds its response already finds the request in the
  // count.
  ++requests_;
  Answer(fd, head.substr(first + 1, second - first - 1));
}

void LoopbackHttpServer::Answer(int fd, const std::string& target) {
  if (target == "/ok") {
    SendAll(fd, Response(200, "OK", "hello"));
  } else if (target == "/slow") {
    if (SleepUnlessStopped(3000)) SendAll(fd, Response(200, "OK", "late"));
  } else if (target == "/huge" || target == "/huge-unsized") {
    std::string header = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    if (target == "/huge") header += "Content-Length: " + std::to_string(HugeBodyBytes) + "\r\n";
    if (!SendAll(fd, header + "\r\n")) return;
    const std::string chunk(64 * 1024, 'x');
    // 8 MiB in 64 KiB chunks makes 128 rounds, with stop_ tested before each.
    for (size_t sent = 0; sent < HugeBodyBytes && !stop_; sent += chunk.size()) {
      if (!SendAll(fd, chunk)) return;  // the client hung up, as it should once its cap is reached
    }
  } else if (target == "/redirect") {
    SendAll(fd, Response(302, "Found", "", "Location: /ok\r\n"));
  } else if (target == "/redirect-ftp") {
    SendAll(fd,
            Response(302, "Found", "", "Location: ftp://127.0.0.1:" + std::to_string(port_) + "/file\r\n"));
  } else if (target == "/redirect-other-host") {
    SendAll(fd,
            Response(302, "Found", "", "Location: http://localhost:" + std::to_string(port_) + "/ok\r\n"));
  } else if (target == "/redirect-loop") {
    SendAll(fd, Response(302, "Found", "", "Location: /redirect-loop\r\n"));
  } else if (target.rfind("/echo/", 0) == 0) {
    SendAll(fd, Response(200, "OK", target));
  } else {
    SendAll(fd, Response(404, "Not Found", "not found"));
  }
}

bool LoopbackHttpServer::SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
    // that would end the test process. send may take only part of the data, hence the loop.
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Sleeps in 5 ms slices so that a stop cuts the wait short; false means it was cut short.
bool LoopbackHttpServer::SleepUnlessStopped(int milliseconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    if (stop_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace eng::test
