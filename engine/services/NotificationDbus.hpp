#pragma once
#include <string>

namespace eng {

// Shows notifications through the freedesktop notification service on the user's session bus
// (org.freedesktop.Notifications). The bus is found from DBUS_SESSION_BUS_ADDRESS or the runtime
// folder's "bus" socket, never by starting one.
class NotificationDbus {
 public:
  NotificationDbus() = default;
  ~NotificationDbus();
  NotificationDbus(const NotificationDbus&) = delete;
  NotificationDbus& operator=(const NotificationDbus&) = delete;

  // False when no session bus or no notification service answers.
  bool Show(const std::string& title, const std::string& text, bool urgent);

 private:
  bool Connect();
  void* connection_ = nullptr;
};

}  // namespace eng
