#pragma once
#include <string>

#include "engine/platform/DateTime.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

struct NotificationConfig {
  eng::DateTime Time;
  std::string Message;
};

// The reminders of the next free gift: whenever the gift schedule changes, every notification the game
// scheduled is cancelled and one is scheduled at the next gift time and at 1, 5 and 14 days after it,
// each naming the gift that will be waiting then. Their identifiers are kept in the save
// ("AndroidNotifications") so a later start can cancel them.
class LocalNotifications : public eng::ComponentOf<LocalNotifications, SceneSingleton<LocalNotifications>> {
 public:
  static constexpr const char* Channel = "game_channel";

  void ReScheduleAll();
  int ScheduleNotification(const NotificationConfig& config);
  void CancelAllNotifications();
  void CancelNotification(const std::string& id);
  static bool NotificationSound(eng::DateTime time);

  void OnFrame() override;
  static void Describe(eng::TypeBuilder<LocalNotifications>& t);

 private:
  double lastCheck_ = -1;
};

}  // namespace quarn
