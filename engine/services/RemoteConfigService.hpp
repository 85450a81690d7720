#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace eng {

class Engine;

// A remote-configuration value as the service holds it.
using RemoteConfigValue = std::variant<bool, int64_t, double, std::string>;
using RemoteConfigValues = std::map<std::string, RemoteConfigValue, std::less<>>;

// How a fetch ended, as the service's task and its last-fetch status report it.
struct RemoteFetchResult {
  enum class Task { Completed, Canceled, Faulted } task = Task::Completed;
  enum class Status { Success, Failure, Throttled, Pending } status = Status::Success;
  std::string fetchTime;     // local time of the fetch, invariant date form
  std::string throttledEnd;  // when Throttled
};

// Typed values by key with registered defaults; a fetch brings values that an activation puts in force.
class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  // "Available" when the service can run; anything else names why not.
  virtual std::string CheckDependencies() = 0;
  virtual void SetDefaults(const RemoteConfigValues& defaults) = 0;
  virtual void Fetch(double cacheExpirationHours, std::function<void(const RemoteFetchResult&)> done) = 0;
  // Puts the last fetched values in force; false when there was nothing new.
  virtual bool Activate() = 0;
  // The value in force: the activated remote one, else the default; null for an unknown key.
  virtual const RemoteConfigValue* GetValue(std::string_view key) const = 0;

  static RemoteConfigService& Of(Engine& engine);
  static void Install(Engine& engine, std::unique_ptr<RemoteConfigService> service);
};

}  // namespace eng
