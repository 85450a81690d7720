#pragma once
#include <filesystem>
#include <map>

#include "engine/services/AnalyticsService.hpp"

namespace eng {

// The local analytics service: each event is one JSON line ({"time", "event", "params"}) appended to
// "events.jsonl" in the save folder; past MaxFileBytes the file becomes "events.jsonl.1" (replacing the
// older one) and a new file starts. Without a save folder events are counted only. Names are checked
// (letters, digits and '_', at most MaxNameLength) and text values capped, so no outside text can break
// a line.
class AnalyticsLog : public AnalyticsService {
 public:
  static constexpr const char* FileName = "events.jsonl";
  static constexpr size_t MaxFileBytes = 1u << 20;
  static constexpr size_t MaxNameLength = 100;
  static constexpr size_t MaxTextLength = 256;
  static constexpr size_t MaxParameters = 25;

  explicit AnalyticsLog(Engine& engine);

  void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
  bool CollectionEnabled() const override { return enabled_; }
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  const std::filesystem::path& FilePath() const { return file_; }
  uint64_t EventsWritten() const { return written_; }
  static bool ValidName(std::string_view name);

 private:
  void Append(const std::string& line);

  Engine& engine_;
  std::filesystem::path file_;
  bool enabled_ = false;
  bool writeFailed_ = false;
  uint64_t written_ = 0;
  std::map<std::string, std::string> userProperties_;
};

}  // namespace eng
