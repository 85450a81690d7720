#pragma once
#include <functional>
#include <memory>

namespace eng {

class Engine;

// The platform's privacy-consent form and the answer it keeps.
class ConsentService {
 public:
  virtual ~ConsentService() = default;
  // A form can be shown to the player here.
  virtual bool IsConsentFormAvailable() const = 0;
  virtual bool IsConsentRequired() const = 0;
  // The player has agreed (an unanswered or refused form is no consent).
  virtual bool IsConsentObtained() const = 0;
  // Whether the player has answered at all.
  virtual bool IsConsentAnswered() const = 0;
  virtual void ResetConsent() = 0;
  // Shows the form when it is needed (or always, when forced) and runs onDone once it is settled.
  virtual void RequestConsent(bool forceShowConsent, std::function<void()> onDone) = 0;
  // A form the game draws itself: whether it is up, and the player's answer to it.
  virtual bool FormShowing() const { return false; }
  virtual void Answer(bool agreed) { (void)agreed; }

  static ConsentService& Of(Engine& engine);
  static void Install(Engine& engine, std::unique_ptr<ConsentService> service);
};

}  // namespace eng
