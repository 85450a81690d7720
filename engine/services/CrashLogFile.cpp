/*
 * Supplies an engine's crash log service and a default that appends entries to a file. Breadcrumb
 * keeps the latest texts in memory and drops the oldest at the limit. Report writes a timed line
 * followed by those breadcrumbs, which stay in the list for later reports. One mutex covers both
 * the list and the file writing.
 */
#include "engine/services/CrashLogFile.hpp"

#include <fstream>

#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/platform/WallClock.hpp"

namespace eng {

namespace {
struct CrashLogSlot {
  explicit CrashLogSlot(Engine&) {}
  std::unique_ptr<CrashLogService> service;
};

// One line per entry: line breaks and other control characters become blanks.
std::string OneLine(const std::string& text) {
  std::string out = text.substr(0, CrashLogFile::MaxTextLength);
  // Where char is signed, the bytes of non-ASCII UTF-8 characters are negative; without the cast
  // they would compare below 0x20 and be blanked.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return out;
}
}  // namespace

CrashLogService& CrashLogService::Of(Engine& engine) {
  CrashLogSlot& slot = EngineLocal<CrashLogSlot>::Of(engine);
  if (!slot.service) slot.service = std::make_unique<CrashLogFile>(engine);
  return *slot.service;
}

void CrashLogService::Install(Engine& engine, std::unique_ptr<CrashLogService> service) {
  EngineLocal<CrashLogSlot>::Of(engine).service = std::move(service);
}

CrashLogFile::CrashLogFile(Engine& engine) : engine_(engine) {
  if (!engine.Config().saveDir.empty()) file_ = std::filesystem::path(engine.Config().saveDir) / FileName;
}

void CrashLogFile::Breadcrumb(const std::string& text) {
  if (!enabled_) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  if (breadcrumbs_.size() == MaxBreadcrumbs) breadcrumbs_.pop_front();
  breadcrumbs_.push_back(OneLine(text));
}

void CrashLogFile::Report(const char* kind, const std::string& text) {
  if (!enabled_ || file_.empty()) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  std::string entry =
      engine_.WallClock().Now().ToInvariantString() + " " + kind + ": " + OneLine(text) + "\n";
  for (const std::string& b : breadcrumbs_) entry += "  " + b + "\n";
  std::error_code ec;
  const auto size = std::filesystem::file_size(file_, ec);
  // Rotation has to precede the opening below, which then creates a fresh file. A missing file
  // sets ec and skips the test.
  if (!ec && size + entry.size() > MaxFileBytes) std::filesystem::rename(file_, file_.string() + ".1", ec);
  std::ofstream(file_, std::ios::binary | std::ios::app) << entry;
}

}  // namespace eng
