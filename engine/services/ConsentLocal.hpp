#pragma once
#include "engine/services/ConsentService.hpp"

namespace eng {

// The local consent form: the player's answer is kept in the preferences under AnswerKey (1 agreed, 0
// refused; absent until answered). The form is offered only where a player can answer it (a window);
// while it is up, FormShowing() is true and Answer() settles it. Without a form nothing is obtained.
class ConsentLocal : public ConsentService {
 public:
  static constexpr const char* AnswerKey = "ConsentObtained";

  explicit ConsentLocal(Engine& engine);

  bool IsConsentFormAvailable() const override { return formAvailable_; }
  bool IsConsentRequired() const override { return true; }
  bool IsConsentObtained() const override;
  bool IsConsentAnswered() const override;
  void ResetConsent() override;
  void RequestConsent(bool forceShowConsent, std::function<void()> onDone) override;

  void SetFormAvailable(bool available) { formAvailable_ = available; }
  bool FormShowing() const override { return formShowing_; }
  // The player's answer to the form on screen; ignored when none is.
  void Answer(bool agreed) override;

 private:
  Engine& engine_;
  bool formAvailable_;
  bool formShowing_ = false;
  std::function<void()> onDone_;
};

}  // namespace eng
