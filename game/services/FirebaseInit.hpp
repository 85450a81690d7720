#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "game/core/SceneSingleton.hpp"

namespace quarn {

// A remote-configuration value as the service holds it.
using RemoteValue = std::variant<bool, int64_t, double, std::string>;
using RemoteValues = std::map<std::string, RemoteValue, std::less<>>;

// The game's wrapper over the remote-configuration service: registered defaults, the values in
// force and typed getters that refuse to work before the service is ready. This build has no
// remote fetch yet, so once ready every read gives the installed default.
class FirebaseInit : public eng::ComponentOf<FirebaseInit, SceneSingleton<FirebaseInit>> {
 public:
  bool isDebugBuild = false;

  // The defaults of every key the game reads remotely.
  static RemoteValues DefaultValues();

  // The defaults to install; the game controller registers them at creation.
  void SetDefaults(RemoteValues defaults) { defaults_ = std::move(defaults); }
  const RemoteValues& Defaults() const { return defaults_; }

  // Installs the registered defaults and becomes ready. Raises when none were registered.
  void Init();
  bool ReadyToUse() const { return readyToUse_; }

  bool GetBoolValue(std::string_view name);
  int64_t GetLongValue(std::string_view name);
  double GetDoubleValue(std::string_view name);
  // The value in force, read as text, is not empty.
  bool HasKey(std::string_view name);

  static void Describe(eng::TypeBuilder<FirebaseInit>& t);

 private:
  // Null (with the error logged) before the service is ready or for an unknown key.
  const RemoteValue* Find(std::string_view name);

  RemoteValues defaults_;
  RemoteValues values_;
  bool readyToUse_ = false;
};

}  // namespace quarn
