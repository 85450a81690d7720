#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DateTime.hpp"

namespace eng {

class Engine;

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;
};

struct ScheduledNotification {
  int32_t id = 0;
  DateTime fireTime;
  std::string title, text, channel;
  std::string smallIcon, largeIcon;
  bool autoCancel = true;
};

// The operating system's local notifications: scheduled for a local date-time, cancelled by the
// identifier Schedule returned (an identifier that no longer exists is cancelled without effect).
class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // The notification's identifier (its id field is ignored).
  virtual int32_t Schedule(const ScheduledNotification& notification) = 0;
  virtual void Cancel(int32_t id) = 0;
  virtual void CancelAll() = 0;
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
  // Shows what is due at `now` (a desktop service does this itself on the platforms that have one).
  virtual void ShowDue(DateTime now) = 0;

  // The engine's service: the one installed, else the desktop one made from the engine's config.
  static NotificationService& Of(Engine& engine);
  static void Install(Engine& engine, std::unique_ptr<NotificationService> service);
};

}  // namespace eng
