/*
 * Keeps the pending notifications in a list that is loaded once at construction and written back
 * whole after each change. ShowDue has to be called regularly, since nothing here runs a timer; it
 * shows what is due and removes it. Channels live in memory only, so they must be registered again
 * after a restart for their importance to count.
 */
#include "engine/services/NotificationServiceLocal.hpp"

#include "engine/platform/DurableFile.hpp"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"
#include "engine/services/CloudSaveFolder.hpp"

namespace eng {

namespace {
constexpr size_t MaxFileBytes = 256 * 1024;
}  // namespace

// `file` is the full path of the list, and an empty path turns both reading and writing off.
NotificationServiceLocal::NotificationServiceLocal(std::filesystem::path file) : file_(std::move(file)) {
  Read();
}

void NotificationServiceLocal::Read() {
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  // One byte more than the limit is requested, so a file of 262145 bytes or more is recognised as
  // too large without being read in full.
  std::string text(MaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  auto j = text.size() <= MaxFileBytes ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
  if (!j.is_object()) {
    Log::Warning("Scheduled notifications unreadable, starting with none: " + file_.string());
    return;
  }
  // Clamping keeps the next identifier in the positive int32 range: a stored 0 becomes 1.
  if (auto next = j.find("next_id"); next != j.end() && next->is_number_integer())
    nextId_ = std::clamp<int64_t>(next->get<int64_t>(), 1, std::numeric_limits<int32_t>::max());
  auto list = j.find("scheduled");
  if (list == j.end() || !list->is_array()) return;
  for (const auto& n : *list) {
    if (scheduled_.size() >= MaxScheduled) break;
    // An entry without an integer id or a readable time is skipped, and the rest of the list is
    // still loaded.
    if (!n.is_object() || !n.value("id", nlohmann::json()).is_number_integer()) continue;
    auto time = DateTime::ParseInvariant(n.value("time", std::string()));
    if (!time) continue;
    ScheduledNotification s;
    s.id = static_cast<int32_t>(
        std::clamp<int64_t>(n["id"].get<int64_t>(), 0, std::numeric_limits<int32_t>::max()));
    s.fireTime = *time;
    s.title = n.value("title", std::string());
    s.text = n.value("text", std::string());
    s.channel = n.value("channel", std::string());
    scheduled_.push_back(std::move(s));
  }
}

void NotificationServiceLocal::Write() {
  if (file_.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const ScheduledNotification& s : scheduled_)
    list.push_back({{"id", s.id},
                    {"time", s.fireTime.ToInvariantString()},
                    {"title", s.title},
                    {"text", s.text},
                    {"channel", s.channel}});
  // The counter is saved with the list, so a restart does not hand out recent identifiers again.
  const nlohmann::json j = {{"next_id", nextId_}, {"scheduled", list}};
  if (!DurableFile::Write(file_, j.dump(1)))
    Log::Warning("Scheduled notifications could not be written: " + file_.string());
}

void NotificationServiceLocal::RegisterChannel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
}

// A full list drops its front entry, the one scheduled longest ago rather than the one due first.
// The identifier in `notification` is replaced by the next one, which wraps from 2147483647 to 1.
int32_t NotificationServiceLocal::Schedule(const ScheduledNotification& notification) {
  if (scheduled_.size() >= MaxScheduled) scheduled_.erase(scheduled_.begin());
  ScheduledNotification s = notification;
  s.id = nextId_;
  nextId_ = nextId_ == std::numeric_limits<int32_t>::max() ? 1 : nextId_ + 1;
  scheduled_.push_back(std::move(s));
  Write();
  return scheduled_.back().id;
}

void NotificationServiceLocal::Cancel(int32_t id) {
  auto it = std::remove_if(scheduled_.begin(), scheduled_.end(),
                           [id](const ScheduledNotification& s) { return s.id == id; });
  // An unknown identifier changes nothing, so the file is not rewritten.
  if (it == scheduled_.end()) return;
  scheduled_.erase(it, scheduled_.end());
  Write();
}

void NotificationServiceLocal::CancelAll() {
  if (scheduled_.empty()) return;
  scheduled_.clear();
  Write();
}

void NotificationServiceLocal::ShowDue(DateTime now) {
  // The due entries are copied because Cancel erases from `scheduled_` while they are being shown.
  std::vector<ScheduledNotification> due;
  for (const ScheduledNotification& s : scheduled_)
    if (s.fireTime <= now) due.push_back(s);
  if (due.empty()) return;
  for (const ScheduledNotification& s : due) {
    Log::Info("Notification: " + s.text);
    auto channel = channels_.find(s.channel);
    // An unregistered channel is never urgent, nor is one with the default importance of 3.
    const bool urgent = channel != channels_.end() && channel->second.importance >= 5;
    if (!desktop_.Show(s.title, s.text, urgent) && !noDesktopLogged_) {
      noDesktopLogged_ = true;
      Log::Info("No desktop notification service is running: reminders are only written to the log");
    }
    // Removal does not depend on Show succeeding, so without a desktop service the log line is the
    // only showing.
    Cancel(s.id);  // tapped or not, a shown notification is gone
  }
}

}  // namespace eng
