#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.hpp"
#include "engine/services/RemoteConfigService.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

using RemoteValue = eng::RemoteConfigValue;
using RemoteValues = eng::RemoteConfigValues;

// The game's wrapper over the remote-configuration, analytics and crash-reporting services: registered
// defaults, one fetch per start whose values take effect once activated, typed getters, events and
// error reports that refuse to work before the services are ready, and the engine's log lines kept as
// crash-report breadcrumbs while enabled.
class FirebaseInit : public eng::ComponentOf<FirebaseInit, SceneSingleton<FirebaseInit>> {
 public:
  bool isDebugBuild = false;

  // The defaults of every key the game reads remotely.
  static RemoteValues DefaultValues();

  // The defaults to install; the game controller registers them at creation.
  void SetDefaults(RemoteValues defaults) { defaults_ = std::move(defaults); }
  const RemoteValues& Defaults() const { return defaults_; }

  // Starts the services once consent is settled. Raises when no defaults were registered.
  void Init();
  bool ReadyToUse() const { return readyToUse_; }

  bool GetBoolValue(std::string_view name);
  int64_t GetLongValue(std::string_view name);
  double GetDoubleValue(std::string_view name);
  // The value in force, read as text, is not empty.
  bool HasKey(std::string_view name);

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
  void LogEvent(const std::string& name, const std::vector<eng::AnalyticsParameter>& parameters);
  // A non-fatal error for the crash reporter.
  void LogException(const std::string& reason);

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<FirebaseInit>& t);

 private:
  void Fetch();
  void OnFetched(const eng::RemoteFetchResult& result);
  // Null (with the error logged) before the service is ready or for an unknown key.
  const RemoteValue* Find(std::string_view name);
  bool Refused(std::string_view name);

  RemoteValues defaults_;
  bool readyToUse_ = false;
  bool fetched_ = false;
  int logListener_ = 0;
  int unhandledToken_ = 0;
};

}  // namespace quarn
