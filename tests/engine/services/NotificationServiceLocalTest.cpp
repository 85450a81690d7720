/*
 * Checks that scheduled reminders persist in a file and are shown once due, both without a desktop
 * service and with one. The first test removes the bus from the environment and reads the log; the
 * second starts a private bus daemon, points the environment at it and lets a fake server answer.
 * That server records calls on its own thread, so the test polls its list, which a mutex guards.
 */
#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/base/Log.hpp"
#include "engine/services/NotificationServiceLocal.hpp"
#include "tests/app/QuarnProcess.hpp"
#include "tests/helpers/ChildProcess.hpp"

namespace eng {
namespace {

using quarn::test::ChildProcess;
using quarn::test::TempDir;

// Sets (or, with nullptr, clears) an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // setenv copies the value, so a temporary string may be passed. The name is kept only as a
    // pointer and must outlive this object, as a literal does.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

 private:
  const char* name_;
  std::string old_;
};

// A notification service on a private session bus: owns org.freedesktop.Notifications and records the
// summary and body of every Notify call it answers.
class FakeNotificationServer {
 public:
  explicit FakeNotificationServer(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection belongs to this object alone and may be closed by it; libdbus does not
    // allow that for a shared one. It must be registered with the bus before it can request a
    // name.
    connection_ = dbus_connection_open_private(address.c_str(), &error);
    if (connection_ && dbus_bus_register(connection_, &error))
      dbus_bus_request_name(connection_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE,
                            &error);
    dbus_error_free(&error);
    // The thread starts last, when the name request has been answered, so from here on only Loop
    // uses the connection until the destructor has joined it.
    if (connection_) thread_ = std::thread([this] { Loop(); });
  }
  ~FakeNotificationServer() {
    // The order matters: Loop must have ended before the connection it reads is closed, and a
    // private connection must be closed before its last reference is dropped.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (connection_) {
      dbus_connection_close(connection_);
      dbus_connection_unref(connection_);
    }
  }
  std::vector<std::pair<std::string, std::string>> Shown() {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
  }

 private:
  void Loop() {
    // The 20 ms timeout lets the loop notice stop_ even when no message arrives. The call also
    // writes out replies still queued by dbus_connection_send.
    while (!stop_ && dbus_connection_read_write(connection_, 20)) {
      while (DBusMessage* m = dbus_connection_pop_message(connection_)) {
        if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
          const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
          dbus_uint32_t replaces = 0;
          DBusError error;
          dbus_error_init(&error);
          if (dbus_message_get_args(m, &error, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                                    DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING,
                                    &body, DBUS_TYPE_INVALID)) {
            std::lock_guard<std::mutex> lock(mutex_);
            // The strings point into the message, so they are copied here before it is released
            // below. Recording comes before the reply, so a caller that has its answer can already
            // find the entry.
            shown_.emplace_back(summary, body);
          }
          dbus_error_free(&error);
          DBusMessage* reply = dbus_message_new_method_return(m);
          const dbus_uint32_t id = 7;
          dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
          dbus_connection_send(connection_, reply, nullptr);
          dbus_message_unref(reply);
        }
        dbus_message_unref(m);
      }
    }
  }

  DBusConnection* connection_ = nullptr;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> shown_;
  std::thread thread_;
};

ScheduledNotification Reminder(const char* text, DateTime when) {
  ScheduledNotification n;
  n.fireTime = when;
  n.title = n.text = text;
  n.channel = "game_channel";
  return n;
}

const DateTime Noon = *DateTime::FromParts(2026, 6, 1, 12, 0);

TEST(NotificationServiceLocal, TheListSurvivesARestartAndOnlyDueRemindersAreShown) {
  TempDir dir;
  ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  // libdbus can also find a session bus through the runtime directory, so clearing the address
  // alone might still reach a real desktop.
  ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
  TestLog log;
  const auto file = dir.Path() / "notifications.json";
  int32_t later = 0;
  {
    NotificationServiceLocal service(file);
    const int32_t soon = service.Schedule(Reminder("soon", Noon + TimeSpan::FromHours(1)));
    later = service.Schedule(Reminder("later", Noon + TimeSpan::FromDays(1)));
    EXPECT_NE(soon, later);
    service.Schedule(Reminder("cancelled", Noon + TimeSpan::FromDays(2)));
    // Relies on identifiers being consecutive: the reminder scheduled just after "later" has the
    // next number.
    service.Cancel(later + 1);
    service.Cancel(12345);  // an identifier that no longer exists
  }
  NotificationServiceLocal service(file);
  ASSERT_EQ(service.Scheduled().size(), 2u);
  EXPECT_EQ(service.Scheduled()[1].id, later);
  // At noon nothing is due yet, as the earliest reminder is set for 13:00. Three days on, both
  // are.
  service.ShowDue(Noon);
  EXPECT_FALSE(log.Contains("Notification: "));
  service.ShowDue(Noon + TimeSpan::FromDays(3));
  EXPECT_TRUE(log.Contains("Notification: soon"));
  EXPECT_TRUE(log.Contains("Notification: later"));
  int said = 0;
  // rfind with position 0 matches only at the start of the text, so this counts entries beginning
  // with that message. Two reminders were shown, yet it may appear once.
  for (const LogEntry& e : log.Entries()) said += e.text.rfind("No desktop notification service", 0) == 0;
  EXPECT_EQ(said, 1) << "no service is said once";
  EXPECT_TRUE(NotificationServiceLocal(file).Scheduled().empty()) << "shown reminders are gone for good";
  // The list is empty by now, so a new identifier cannot be worked out from the reminders still
  // scheduled.
  const int32_t fresh = service.Schedule(Reminder("next", Noon));
  EXPECT_GT(fresh, later) << "identifiers are not reused after a restart";
}

TEST(NotificationServiceLocal, ADueReminderReachesTheDesktopServiceOnTheSessionBus) {
  TempDir dir;
  const std::string socket = (dir.Path() / "bus").string();
  ChildProcess daemon("/usr/bin/dbus-daemon", {"--config-file=/usr/share/dbus-1/session.conf", "--nofork",
                                               "--nopidfile", "--address=unix:path=" + socket});
  ASSERT_TRUE(daemon.Started());
  // The daemon creates its socket some time after it starts; wait up to about 5 s for it.
  for (int i = 0; i < 250 && !std::filesystem::exists(socket); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(std::filesystem::exists(socket)) << "no private bus";
  // Must be set before the service looks for the bus. Locals are destroyed in reverse order, so
  // the server's thread has ended before the variable is restored and the daemon goes away.
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str());
  FakeNotificationServer server("unix:path=" + socket);

  TestLog log;
  NotificationServiceLocal service{std::filesystem::path()};
  service.RegisterChannel({"game_channel", "Game", "Game notifications", 4});
  // Due at exactly the time passed to ShowDue, so this also checks that the limit is inclusive.
  service.Schedule(Reminder("A free Armor is waiting at the top of the tower!", Noon));
  service.ShowDue(Noon);
  for (int i = 0; i < 100 && server.Shown().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(server.Shown().size(), 1u);
  EXPECT_EQ(server.Shown()[0].second, "A free Armor is waiting at the top of the tower!");
  EXPECT_FALSE(log.Contains("No desktop notification service"));
}

}  // namespace
}  // namespace eng
