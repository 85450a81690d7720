/*
 * Reads config values from a local file in stages: Fetch parses the file into `fetched_`, Activate
 * copies that set to `active_`, and GetValue looks in `active_` before the defaults. Fetched
 * values therefore stay invisible until Activate. The defaults also decide which value types are
 * accepted, so they must be set before Fetch for that check to apply.
 */
#include "engine/services/RemoteConfigFile.hpp"

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/platform/WallClock.hpp"

namespace eng {

namespace {
struct RemoteConfigSlot {
  explicit RemoteConfigSlot(Engine&) {}
  std::unique_ptr<RemoteConfigService> service;
};

// Allows lower-case letters, digits and underscores: "max_speed2" passes, "MaxSpeed" does not.
bool ValidKey(std::string_view key) {
  if (key.empty() || key.size() > RemoteConfigFile::MaxKeyLength) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}
}  // namespace

RemoteConfigService& RemoteConfigService::Of(Engine& engine) {
  RemoteConfigSlot& slot = EngineLocal<RemoteConfigSlot>::Of(engine);
  if (!slot.service) slot.service = std::make_unique<RemoteConfigFile>(engine);
  return *slot.service;
}

// Destroys the service held before; after installing null, the next Of creates the file-based one.
void RemoteConfigService::Install(Engine& engine, std::unique_ptr<RemoteConfigService> service) {
  EngineLocal<RemoteConfigSlot>::Of(engine).service = std::move(service);
}

RemoteConfigFile::RemoteConfigFile(Engine& engine) : engine_(engine) {
  if (!engine.Config().saveDir.empty()) file_ = std::filesystem::path(engine.Config().saveDir) / FileName;
}

// With a default of 1.5 a fetched 2 is accepted, but with a default of 2 a fetched 2.5 is refused.
// A key without a default may have any supported type.
bool RemoteConfigFile::Accept(const std::string& key, const RemoteConfigValue& value) const {
  const auto def = defaults_.find(key);
  if (def == defaults_.end()) return true;
  // An integer may stand where a float is expected; nothing else changes type.
  if (std::holds_alternative<double>(def->second) && std::holds_alternative<int64_t>(value)) return true;
  return def->second.index() == value.index();
}

// Returns false only when the text as a whole is unusable; a bad entry is logged and skipped while
// the others are kept. Entries are added to `out`, so the caller clears it first.
bool RemoteConfigFile::Parse(std::string_view text, RemoteConfigValues& out, std::string& why) const {
  if (text.size() > MaxFileBytes) {
    why = "larger than " + std::to_string(MaxFileBytes) + " bytes";
    return false;
  }
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) {
    why = "not a JSON object";
    return false;
  }
  if (json.size() > MaxKeys) {
    why = "more than " + std::to_string(MaxKeys) + " keys";
    return false;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    RemoteConfigValue value;
    bool ok = ValidKey(key);
    if (ok && it->is_boolean()) {
      value = it->get<bool>();
    } else if (ok && it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)) {
      ok = false;
    } else if (ok && it->is_number_integer()) {
      value = it->get<int64_t>();
    } else if (ok && it->is_number_float()) {
      value = it->get<double>();
      ok = std::isfinite(it->get<double>());
    } else if (ok && it->is_string()) {
      value = it->get<std::string>();
      ok = it->get<std::string>().size() <= MaxTextLength;
    } else {
      ok = false;
    }
    if (ok && Accept(key, value)) {
      out[key] = std::move(value);
    } else {
      // A key that breaks the rules is not copied into the log.
      Log::Warning("Remote config value ignored: " + (ValidKey(key) ? key : std::string("(bad key)")));
    }
  }
  return true;
}

bool RemoteConfigFile::ReadFile(std::string& why) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file_, ec);
  if (ec) {
    why = "unreadable";
    return false;
  }
  // Checking the size first avoids loading a huge file; Parse checks again on the text that was
  // really read.
  if (size > MaxFileBytes) {
    why = "larger than " + std::to_string(MaxFileBytes) + " bytes";
    return false;
  }
  std::ifstream in(file_, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, fetched_, why);
}

// `done` runs inside this call, before Fetch returns. An absent file is not treated as a failure:
// the fetched set is simply empty.
void RemoteConfigFile::Fetch(double cacheExpirationHours,
                             std::function<void(const RemoteFetchResult&)> done) {
  (void)cacheExpirationHours;  // the file is read once per start, so there is no cache to expire
  RemoteFetchResult result;
  result.fetchTime = engine_.WallClock().Now().ToInvariantString();
  fetched_.clear();
  std::error_code ec;
  if (!file_.empty() && std::filesystem::exists(file_, ec)) {
    std::string why;
    if (!ReadFile(why)) {
      Log::Error("Remote config file " + file_.filename().string() + " unusable (" + why +
                 "), defaults kept");
      // Parsing may have stopped after an earlier step, so the set is emptied to leave nothing
      // from a failed fetch.
      fetched_.clear();
      result.task = RemoteFetchResult::Task::Faulted;
      result.status = RemoteFetchResult::Status::Failure;
    }
  }
  // A failed fetch also withdraws an earlier one that was not activated yet, while the active
  // values stay in use.
  hasFetched_ = result.status == RemoteFetchResult::Status::Success;
  if (done) done(result);
}

// Replaces the whole active set, so a key gone from the file falls back to its default. A second
// call without a new successful Fetch returns false.
bool RemoteConfigFile::Activate() {
  if (!hasFetched_) return false;
  active_ = fetched_;
  hasFetched_ = false;
  return true;
}

// The pointer refers to the stored value, so it should not be held across Activate. Null means the
// key has neither an active value nor a default.
const RemoteConfigValue* RemoteConfigFile::GetValue(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return &it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
  return nullptr;
}

}  // namespace eng
