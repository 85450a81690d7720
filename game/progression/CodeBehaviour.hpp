#pragma once
#include <string>
#include <string_view>

#include "engine/coro/Routine.hpp"
#include "engine/object/Event.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

// Picks up the "quarngame://" launch link (at start, and again whenever the application resumes or gains
// focus, as a handed-over link does) and redeems its code with the code-redemption server. A link is
// handled at most once while the application runs. The code must be 1 to 64 letters, digits, '-' or
// '_' (one trailing '/' of the link is dropped); anything else is refused before any request is made.
class CodeBehaviour : public eng::ComponentOf<CodeBehaviour, SceneSingleton<CodeBehaviour>> {
 public:
  static constexpr const char* Scheme = "quarngame://";
  static constexpr const char* RedeemPath = "/quarn/redeem/";
  static constexpr size_t MaxCodeLength = 64;
  static constexpr size_t MaxAnswerBytes = 64 * 1024;

  // Raised with the premium currency a code granted (the analytics event of earned currency listens).
  eng::Event<int> OnEarnedHardCurrency;

  void GetLink();
  void ProcessUrl(const std::string& url);
  void GetCode(const std::string& key);
  static bool ValidCode(std::string_view key);

  void OnCreate() override;
  void OnAppPause(bool paused) override;
  void OnAppFocus(bool focused) override;
  static void Describe(eng::TypeBuilder<CodeBehaviour>& t);

 private:
  eng::Routine LinkRoutine();
  eng::Routine ProcessKey(std::string key);
};

}  // namespace quarn
