/*
 * Supplies an engine's analytics service and the default one, which turns events into JSON lines
 * in a file. Of creates that default on first use unless Install has filled the slot before. An
 * event passes the enabled flag and the name and count checks, has its texts capped, and is then
 * stamped, counted and handed to Append, which rotates and writes the file. Collection starts
 * disabled, so events are dropped until it is switched on.
 */
#include "engine/services/AnalyticsLog.hpp"

#include <fstream>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/platform/WallClock.hpp"

namespace eng {

namespace {
struct AnalyticsSlot {
  explicit AnalyticsSlot(Engine&) {}
  std::unique_ptr<AnalyticsService> service;
};

std::string Capped(const std::string& text) {
  return text.size() <= AnalyticsLog::MaxTextLength ? text : text.substr(0, AnalyticsLog::MaxTextLength);
}
}  // namespace

AnalyticsService& AnalyticsService::Of(Engine& engine) {
  AnalyticsSlot& slot = EngineLocal<AnalyticsSlot>::Of(engine);
  if (!slot.service) slot.service = std::make_unique<AnalyticsLog>(engine);
  return *slot.service;
}

void AnalyticsService::Install(Engine& engine, std::unique_ptr<AnalyticsService> service) {
  EngineLocal<AnalyticsSlot>::Of(engine).service = std::move(service);
}

AnalyticsLog::AnalyticsLog(Engine& engine) : engine_(engine) {
  if (!engine.Config().saveDir.empty()) file_ = std::filesystem::path(engine.Config().saveDir) / FileName;
}

bool AnalyticsLog::ValidName(std::string_view name) {
  if (name.empty() || name.size() > MaxNameLength) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

void AnalyticsLog::SetUserProperty(const std::string& name, const std::string& value) {
  if (ValidName(name)) userProperties_[name] = Capped(value);
}

void AnalyticsLog::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!enabled_) return;
  if (!ValidName(name) || parameters.size() > MaxParameters) {
    Log::Warning("Analytics event refused: " + (ValidName(name) ? name : std::string("(bad name)")));
    return;
  }
  Json params = Json::object();
  for (const AnalyticsParameter& p : parameters) {
    // A badly named parameter is left out by itself and the event is still logged; of two
    // parameters with the same name the later value stays.
    if (!ValidName(p.name)) continue;
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>)
            params[p.name] = Capped(v);
          else
            params[p.name] = v;
        },
        p.value);
  }
  Json line = {{"time", engine_.WallClock().Now().ToInvariantString()}, {"event", name}, {"params", params}};
  ++written_;
  // Capping counts bytes and can split a UTF-8 character; the replace handler substitutes U+FFFD
  // there, where the default strict handler would throw.
  Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void AnalyticsLog::Append(const std::string& line) {
  if (file_.empty()) return;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file_, ec);
  // The extra 1 is the line break: 1048570 bytes plus a 6-byte line make 1048577, one over the
  // limit, so the file is rotated first. A file that does not exist yet sets ec and skips the
  // test.
  if (!ec && size + line.size() + 1 > MaxFileBytes) {
    std::filesystem::rename(file_, file_.string() + ".1", ec);
    if (ec) std::filesystem::remove(file_, ec);
  }
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << line << '\n';
  out.flush();
  // Warns at the first failure of a run; a later successful write clears writeFailed_ and so arms
  // the warning again.
  if (!out && !writeFailed_) Log::Warning("Analytics events could not be written to " + file_.string());
  writeFailed_ = !out;
}

}  // namespace eng
