/*
 * Declares the interface through which code reports named events and user properties without
 * knowing where they end up. A parameter carries an integer, a floating-point number or a text.
 * The service belongs to an engine: Of returns it and Install replaces it.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Engine;

using AnalyticsValue = std::variant<int64_t, double, std::string>;
struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

// Named events with named parameters, sent only while data collection is enabled.
class AnalyticsService {
 public:
  // The standard events and parameters of the service.
  static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr const char* EventUnlockAchievement = "unlock_achievement";
  static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
  static constexpr const char* ParameterValue = "value";
  static constexpr const char* ParameterItemName = "item_name";
  static constexpr const char* UserPropertyAllowAdPersonalization = "allow_personalized_ads";

  virtual ~AnalyticsService() = default;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual bool CollectionEnabled() const = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

  // The engine's slot owns the service, so a reference obtained here dangles once Install replaces
  // it; fetch it anew instead of keeping it.
  static AnalyticsService& Of(Engine& engine);
  static void Install(Engine& engine, std::unique_ptr<AnalyticsService> service);
};

}  // namespace eng
