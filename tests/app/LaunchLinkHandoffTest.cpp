/*
 * Checks the hand-over of launch links between game instances through a Unix socket in the runtime
 * folder. Each test points XDG_RUNTIME_DIR at its own temporary folder, so the socket path depends
 * on that folder's mode. One test polls a listener on a second thread while the main thread sends
 * good links, bad links and raw bytes; the other expects no socket path at all.
 */
#include "app/LaunchLinkHandoff.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "tests/app/QuarnProcess.hpp"

namespace quarn::test {
namespace {

class RuntimeFolder {
 public:
  // The mode is set explicitly because TempDir's mkdtemp creates its folder as 0700, whatever the
  // test wants.
  explicit RuntimeFolder(mode_t mode) {
    ::chmod(dir.Path().c_str(), mode);
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    ::setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
  }
  // Runs before `dir` is destroyed, so the variable stops naming the folder before it is removed.
  // An empty old value is restored as unset.
  ~RuntimeFolder() {
    old_.empty() ? ::unsetenv("XDG_RUNTIME_DIR") : ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
  }
  TempDir dir;

 private:
  std::string old_;
};

TEST(LaunchLinkHandoff, OnlyWellFormedLinksReachTheListeningInstance) {
  RuntimeFolder runtime(0700);
  LaunchLinkHandoff listener;
  ASSERT_TRUE(listener.Listen());
  LaunchLinkHandoff second;
  EXPECT_FALSE(second.Listen()) << "one instance listens";

  std::mutex mutex;
  std::vector<std::string> received;
  std::atomic<bool> stop{false};
  // Polling needs its own thread because the raw recv below blocks until the listener answers or
  // drops the connection.
  std::thread poller([&] {
    while (!stop) {
      listener.Poll([&](const std::string& link) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(link);
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  EXPECT_TRUE(LaunchLinkHandoff::Send("quarngame://ABC123"));
  for (const std::string& bad : {std::string("https://example.org/x"), std::string("quarngame://A\nB"),
                                 "quarngame://" + std::string(2100, 'A'), std::string("quarngame://\x1b[2J")})
    EXPECT_FALSE(LaunchLinkHandoff::Send(bad)) << bad.substr(0, 30);
  // The listener checks what arrives itself: a peer that skips the sender's checks gets no answer.
  for (const std::string& raw : {std::string("https://example.org/x\n"),
                                 std::string("quarngame://A\x07"
                                             "B\n"),
                                 "quarngame://" + std::string(3000, 'A') + "\n"}) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = LaunchLinkHandoff::SocketPath();
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::send(fd, raw.data(), raw.size(), MSG_NOSIGNAL);
    char ack = 0;
    // recv gives 0 on a closed connection and -1 on an error, so only a real answer byte would
    // exceed 0.
    EXPECT_LE(::recv(fd, &ack, 1, 0), 0) << "no acknowledgement for " << raw.substr(0, 30);
    ::close(fd);
  }
  stop = true;
  // After the join nothing else touches `received`, so it is read without the mutex.
  poller.join();
  EXPECT_EQ(received, std::vector<std::string>{"quarngame://ABC123"});
}

TEST(LaunchLinkHandoff, ARuntimeFolderOthersCanEnterIsNotUsed) {
  RuntimeFolder runtime(0755);
  EXPECT_EQ(LaunchLinkHandoff::SocketPath(), "");
  LaunchLinkHandoff listener;
  EXPECT_FALSE(listener.Listen());
  EXPECT_FALSE(LaunchLinkHandoff::Send("quarngame://ABC123"));
}

}  // namespace
}  // namespace quarn::test
