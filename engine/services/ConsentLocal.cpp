/*
 * Supplies an engine's consent service and a default that keeps the answer in the preferences.
 * RequestConsent either finishes at once or marks the form as showing and stores the callback;
 * Answer then saves the choice and runs it. The key's presence means answered, and the value 1
 * means agreed.
 */
#include "engine/services/ConsentLocal.hpp"

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/platform/Prefs.hpp"

namespace eng {

namespace {
struct ConsentSlot {
  explicit ConsentSlot(Engine&) {}
  std::unique_ptr<ConsentService> service;
};
}  // namespace

ConsentService& ConsentService::Of(Engine& engine) {
  ConsentSlot& slot = EngineLocal<ConsentSlot>::Of(engine);
  if (!slot.service) slot.service = std::make_unique<ConsentLocal>(engine);
  return *slot.service;
}

void ConsentService::Install(Engine& engine, std::unique_ptr<ConsentService> service) {
  EngineLocal<ConsentSlot>::Of(engine).service = std::move(service);
}

ConsentLocal::ConsentLocal(Engine& engine)
    : engine_(engine), formAvailable_(engine.Config().backend == BackendKind::Sdl) {}

bool ConsentLocal::IsConsentObtained() const {
  return engine_.GetPrefs().GetInt(AnswerKey, 0) == 1;
}

bool ConsentLocal::IsConsentAnswered() const {
  return engine_.GetPrefs().HasKey(AnswerKey);
}

void ConsentLocal::ResetConsent() {
  engine_.GetPrefs().DeleteKey(AnswerKey);
  Log::Info("Consent reset");
}

void ConsentLocal::RequestConsent(bool forceShowConsent, std::function<void()> onDone) {
  // Finishing here does not imply agreement: without a form, onDone runs even if nothing was
  // answered.
  if (!formAvailable_ || (IsConsentAnswered() && !forceShowConsent)) {
    if (onDone) onDone();
    return;
  }
  onDone_ = std::move(onDone);
  formShowing_ = true;
}

void ConsentLocal::Answer(bool agreed) {
  if (!formShowing_) return;
  formShowing_ = false;
  engine_.GetPrefs().SetInt(AnswerKey, agreed ? 1 : 0);
  Log::Info(agreed ? "Consent given" : "Consent refused");
  // The callback is moved out after formShowing_ is cleared, so it can call RequestConsent again
  // without overwriting itself while it runs.
  if (auto done = std::move(onDone_)) done();
}

}  // namespace eng
