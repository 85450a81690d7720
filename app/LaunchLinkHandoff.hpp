#pragma once
#include <functional>
#include <string>

namespace quarn {

// The single-instance handoff of launch links: a window instance listens on a local socket in the
// user's private runtime folder ($XDG_RUNTIME_DIR/quarn/handoff.sock), and a `quarn quarngame://...`
// started while it runs hands the link over and ends. Both ends check that the peer is the same user; the
// folders must belong to the user and be closed to others; a link longer than 2048 bytes, with control
// characters or of another scheme is dropped.
class LaunchLinkHandoff {
 public:
  LaunchLinkHandoff() = default;
  ~LaunchLinkHandoff();
  LaunchLinkHandoff(const LaunchLinkHandoff&) = delete;
  LaunchLinkHandoff& operator=(const LaunchLinkHandoff&) = delete;

  // Empty when there is no private runtime folder.
  static std::string SocketPath();
  // True when a running instance took the link.
  static bool Send(const std::string& link);
  static bool ValidLink(const std::string& link);

  // False when there is no runtime folder or another instance already listens.
  bool Listen();
  // Takes the links handed over since the last call, each passed to `take`.
  void Poll(const std::function<void(const std::string&)>& take);

 private:
  void Serve(int client, const std::function<void(const std::string&)>& take);

  int fd_ = -1;
  std::string path_;
};

}  // namespace quarn
