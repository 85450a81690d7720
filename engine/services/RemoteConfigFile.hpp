#pragma once
#include <filesystem>

#include "engine/services/RemoteConfigService.hpp"

namespace eng {

// The local remote configuration: values come from "remote-config.json" in the save folder, a JSON object
// of key to bool, number or text. No file means no remote values (the defaults stay); a file that is too
// large or not a JSON object fails the fetch with a logged reason; a member with a bad key, a bad value or
// a type other than its default's is skipped with a warning and the rest is used.
class RemoteConfigFile : public RemoteConfigService {
 public:
  static constexpr const char* FileName = "remote-config.json";
  static constexpr size_t MaxFileBytes = 64 * 1024;
  static constexpr size_t MaxKeys = 256;
  static constexpr size_t MaxKeyLength = 64;
  static constexpr size_t MaxTextLength = 1024;

  explicit RemoteConfigFile(Engine& engine);

  std::string CheckDependencies() override { return "Available"; }
  void SetDefaults(const RemoteConfigValues& defaults) override { defaults_ = defaults; }
  void Fetch(double cacheExpirationHours, std::function<void(const RemoteFetchResult&)> done) override;
  bool Activate() override;
  const RemoteConfigValue* GetValue(std::string_view key) const override;

  // The file's text checked and converted; false (and why) when it is unusable as a whole.
  bool Parse(std::string_view text, RemoteConfigValues& out, std::string& why) const;

 private:
  bool ReadFile(std::string& why);
  bool Accept(const std::string& key, const RemoteConfigValue& value) const;

  Engine& engine_;
  std::filesystem::path file_;
  RemoteConfigValues defaults_, fetched_, active_;
  bool hasFetched_ = false;
};

}  // namespace eng
