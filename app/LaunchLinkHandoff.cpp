/*
 * Passes a launch link from a newly started process to the window already running, over a Unix
 * socket. Send() connects, writes the link and a newline, and waits for the byte "1". On the other
 * side Listen() claims the socket path once, and each Poll() accepts waiting clients and lets
 * Serve() check the peer and the link, answer, and call `take`. Both sides get the path from
 * SocketPath() and test links with ValidLink().
 */
#include "app/LaunchLinkHandoff.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/CommandLine.hpp"
#include "engine/base/Log.hpp"

namespace quarn {

namespace {

// Limits each wait for more bytes, not the whole exchange.
constexpr int ReadMs = 500;
// The running window answers between two frames, or later while it is still starting.
constexpr int AnswerMs = 3000;

// A folder of ours that nobody else may enter.
bool PrivateFolder(const std::string& path) {
  // lstat() does not follow a symbolic link, so a link to a folder fails the folder test. Any
  // group or other permission bit fails the mask: 0700 passes, 0750 does not.
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

bool PeerIsUs(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

bool Address(const std::string& path, sockaddr_un& addr) {
  // The terminating zero must fit too. The empty path that SocketPath() gives on failure stops
  // here, which makes Send() and Listen() fail as well.
  if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool WaitFor(int fd, short events, int ms) {
  pollfd p{fd, events, 0};
  return ::poll(&p, 1, ms) == 1 && (p.revents & events);
}

int Connect(const std::string& path) {
  sockaddr_un addr{};
  if (!Address(path, addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string LaunchLinkHandoff::SocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || runtime[0] != '/' || !PrivateFolder(runtime)) return {};
  const std::string folder = std::string(runtime) + "/quarn";
  // An existing folder is fine at this point, but its owner and mode are unknown, so it is checked
  // below like the parent.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  if (!PrivateFolder(folder)) return {};
  return folder + "/handoff.sock";
}

bool LaunchLinkHandoff::ValidLink(const std::string& link) {
  if (link.size() > CommandLine::MaxLinkBytes || link.rfind(CommandLine::LinkScheme, 0) != 0) return false;
  for (char c : link)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

bool LaunchLinkHandoff::Send(const std::string& link) {
  if (!ValidLink(link)) return false;
  int fd = Connect(SocketPath());
  if (fd < 0) return false;
  bool taken = false;
  const std::string message = link + "\n";
  if (PeerIsUs(fd) && ::send(fd, message.data(), message.size(), MSG_NOSIGNAL) == ssize_t(message.size())) {
    char ack = 0;
    // No answer in time, a closed connection or another byte all count as not taken.
    taken = WaitFor(fd, POLLIN, AnswerMs) && ::recv(fd, &ack, 1, 0) == 1 && ack == '1';
  }
  ::close(fd);
  return taken;
}

bool LaunchLinkHandoff::Listen() {
  const std::string path = SocketPath();
  sockaddr_un addr{};
  if (!Address(path, addr)) return false;
  // A socket that answers belongs to a running instance; one that does not is left from a crash.
  if (int other = Connect(path); other >= 0) {
    ::close(other);
    return false;
  }
  ::unlink(path.c_str());
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::chmod(path.c_str(), 0600) != 0 ||
      ::listen(fd_, 4) != 0) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  path_ = path;
  return true;
}

void LaunchLinkHandoff::Poll(const std::function<void(const std::string&)>& take) {
  if (fd_ < 0) return;
  // At most four clients are served in a call, so the caller gets control back; the others wait
  // for the next one. The listening socket does not block, so an empty queue ends the loop at
  // once.
  for (int i = 0; i < 4; ++i) {
    int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    Serve(client, take);
    ::close(client);
  }
}

void LaunchLinkHandoff::Serve(int client, const std::function<void(const std::string&)>& take) {
  if (!PeerIsUs(client)) {
    eng::Log::Warning("Launch link handoff from another user refused");
    return;
  }
  std::string link;
  char buffer[512];
  // A link of exactly 2048 bytes still gets one more read for its newline; at 2049 bytes without
  // one, reading stops.
  while (link.find('\n') == std::string::npos && link.size() <= CommandLine::MaxLinkBytes) {
    if (!WaitFor(client, POLLIN, ReadMs)) break;
    ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    link.append(buffer, size_t(n));
  }
  if (link.empty()) return;  // another start only looking whether a window runs
  const size_t end = link.find('\n');
  if (end == std::string::npos || !ValidLink(link.substr(0, end))) {
    eng::Log::Warning("Launch link handoff refused: not a quarngame:// link of at most 2048 bytes");
    return;
  }
  ::send(client, "1", 1, MSG_NOSIGNAL);
  // The answer goes out first, so the sender does not wait while the link is handled.
  take(link.substr(0, end));
}

LaunchLinkHandoff::~LaunchLinkHandoff() {
  // Without a successful Listen() the socket file belongs to someone else, perhaps a running
  // window, and must stay.
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
}

}  // namespace quarn
