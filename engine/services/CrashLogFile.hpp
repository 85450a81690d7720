#pragma once
#include <deque>
#include <filesystem>
#include <mutex>

#include "engine/services/CrashLogService.hpp"

namespace eng {

// The local crash reporter: each report (a non-fatal exception or an unhandled error) is appended to
// "crash.log" in the save folder with the latest breadcrumbs before it; past MaxFileBytes the file
// becomes "crash.log.1". Breadcrumbs live in memory, the last MaxBreadcrumbs of them.
class CrashLogFile : public CrashLogService {
 public:
  static constexpr const char* FileName = "crash.log";
  static constexpr size_t MaxFileBytes = 1u << 20;
  static constexpr size_t MaxBreadcrumbs = 32;
  static constexpr size_t MaxTextLength = 512;

  explicit CrashLogFile(Engine& engine);

  void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
  bool CollectionEnabled() const override { return enabled_; }
  void Breadcrumb(const std::string& text) override;
  void LogException(const std::string& reason) override { Report("Exception", reason); }
  void RecordUnhandled(const std::string& what) override { Report("Unhandled", what); }

  const std::filesystem::path& FilePath() const { return file_; }

 private:
  void Report(const char* kind, const std::string& text);

  Engine& engine_;
  std::filesystem::path file_;
  bool enabled_ = false;
  std::mutex mutex_;  // log lines may come from the HTTP worker
  std::deque<std::string> breadcrumbs_;
};

}  // namespace eng
