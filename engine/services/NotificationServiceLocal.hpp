#pragma once
#include <filesystem>
#include <map>
#include <vector>

#include "engine/services/NotificationDbus.hpp"
#include "engine/services/NotificationService.hpp"

namespace eng {

// The desktop's local notifications: the scheduled list is kept in "notifications.json" in the save
// folder (in memory without one) so that it survives a restart, and a notification that falls due is
// written to the log and shown through the desktop notification service when one runs (none: said once).
class NotificationServiceLocal : public NotificationService {
 public:
  static constexpr const char* File = "notifications.json";
  static constexpr size_t MaxScheduled = 256;

  explicit NotificationServiceLocal(std::filesystem::path folder);

  void RegisterChannel(const NotificationChannel& channel) override;
  int32_t Schedule(const ScheduledNotification& notification) override;
  void Cancel(int32_t id) override;
  void CancelAll() override;
  std::vector<ScheduledNotification> Scheduled() const override { return scheduled_; }
  void ShowDue(DateTime now) override;

 private:
  void Read();
  void Write();

  std::filesystem::path file_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<ScheduledNotification> scheduled_;
  int32_t nextId_ = 1;
  NotificationDbus desktop_;
  bool noDesktopLogged_ = false;
};

}  // namespace eng
