#pragma once
#include <string>
#include <vector>

#include "game/debug/DebugContainer.hpp"

namespace eng {
class Engine;
}

namespace quarn {

// The game's own developer actions: reset the advertising consent, erase the save and restart, raise a
// test error for the crash reporting, and restart in the Halloween tower. No properties.
class DebugOptions : public DebugContainer {
 public:
  static constexpr const char* TestExceptionText = "test exception please ignore";

  explicit DebugOptions(eng::Engine& engine);

  const std::string& Name() const override { return name_; }
  const std::vector<Action>& Actions() const override { return actions_; }
  const std::vector<Property>& Properties() const override { return properties_; }

  void ResetConsent();
  void ClearSaveGame();
  [[noreturn]] void TestCrashReport();
  void TryHalloweenMode();
  void ShowFrameRate();

 private:
  eng::Engine& engine_;
  std::string name_ = "DebugOptions";
  std::vector<Action> actions_;
  std::vector<Property> properties_;
};

}  // namespace quarn
