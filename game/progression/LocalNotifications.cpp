/*
 * Turns the next gift time in the save into scheduled notifications and has the service show those
 * that come due. ReScheduleAll drives the work: it cancels the old batch, schedules a new one and
 * then saves. Both halves share the identifier list in the save, so cancelling has to come first
 * or the new batch would be cancelled with the old.
 */
#include "game/progression/LocalNotifications.hpp"

#include <charconv>

#include "engine/platform/WallClock.hpp"
#include "engine/services/NotificationService.hpp"
#include "game/core/GameVars.hpp"
#include "game/progression/GiftManager.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

namespace {
eng::NotificationService& Service() {
  return eng::NotificationService::Of(eng::Engine::Current());
}
}  // namespace

int LocalNotifications::ScheduleNotification(const NotificationConfig& config) {
  eng::NotificationService& service = Service();
  service.RegisterChannel({Channel, "Game", "Game notifications", 4});
  eng::ScheduledNotification n;
  n.fireTime = config.Time;
  n.title = config.Message;
  n.text = config.Message;
  n.channel = Channel;
  n.smallIcon = "ic_stat_default";
  n.largeIcon = "ic_large_default";
  n.autoCancel = true;
  const int32_t id = service.Schedule(n);
  SaveGame& save = SaveGame::Instance();
  // Each identifier is followed by a comma, so 7 and then 12 give "7,12,"; the empty piece after
  // the last comma is ignored by CancelNotification.
  save.SetAndroidNotifications(save.AndroidNotifications() + std::to_string(id) + ",");
  return id;
}

void LocalNotifications::CancelNotification(const std::string& id) {
  int32_t value = 0;
  const char* end = id.data() + id.size();
  auto [ptr, ec] = std::from_chars(id.data(), end, value);
  // The whole text must be one number in range: "12x" stops short of the end and is ignored
  // instead of cancelling 12.
  if (id.empty() || ec != std::errc() || ptr != end) return;
  Service().Cancel(value);
}

void LocalNotifications::CancelAllNotifications() {
  SaveGame& save = SaveGame::Instance();
  const std::string ids = save.AndroidNotifications();
  size_t start = 0;
  while (start <= ids.size()) {
    size_t comma = ids.find(',', start);
    if (comma == std::string::npos) comma = ids.size();
    CancelNotification(ids.substr(start, comma - start));
    start = comma + 1;
  }
  save.SetAndroidNotifications("");
  Service().CancelAll();  // also those whose identifiers were lost
}

void LocalNotifications::ReScheduleAll() {
  CancelAllNotifications();
  SaveGame& save = SaveGame::Instance();
  const eng::DateTime now = Owner().GetEngine().WallClock().Now();
  const eng::DateTime next = save.NextGiftTime();
  // Never scheduled: no gift time to remind of (and the largest date leaves no room after it).
  if (next == eng::DateTime::Max() || !GiftManager::HasInstance()) {
    // The identifier list was emptied above, so that is saved even when nothing new is scheduled.
    save.Save(false);
    return;
  }
  // Pass 0 is the gift time itself and pass i uses Reminders[i - 1], hence the <=. With offsets of
  // 1, 5 and 14 days and a gift time two days past, only the last two are scheduled.
  for (size_t i = 0; i <= GameVars::Reminders.size(); ++i) {
    const eng::TimeSpan offset = i == 0 ? eng::TimeSpan() : GameVars::Reminders[i - 1];
    const eng::DateTime t = next + offset;
    if (t <= now) continue;
    ScheduleNotification({t, GiftManager::Instance().Choose(t).NotificationMessage()});
  }
  save.Save(false);
}

bool LocalNotifications::NotificationSound(eng::DateTime time) {
  // The start hour is included and the end hour is not; a window across midnight, such as 22 to 8,
  // would match no hour.
  return time.Hour() >= GameVars::NotificationSoundStart && time.Hour() < GameVars::NotificationSoundEnd;
}

void LocalNotifications::OnFrame() {
  // Due reminders are looked for once a second of real time.
  const double now = Owner().GetEngine().RealTime();
  if (lastCheck_ >= 0 && now - lastCheck_ < 1.0) return;
  lastCheck_ = now;
  Service().ShowDue(Owner().GetEngine().WallClock().Now());
}

void LocalNotifications::Describe(eng::TypeBuilder<LocalNotifications>& t) {
  t.Name("LocalNotifications").Base<SceneSingleton<LocalNotifications>>();
}

}  // namespace quarn
