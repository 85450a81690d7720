/*
 * Supplies the fallback behaviour for a heroine without a controller. Fades drive the game's
 * slow-motion slot directly, while both offers decline through their callback at once, which lets
 * the death sequence waiting on an answer move on to the final death.
 */
#include "game/mechanics/DiggerDamageLink.hpp"

#include "engine/base/Mathx.hpp"
#include "engine/base/Tween.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/GameTime.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

eng::Routine DiggerDamageLink::FadeTime(float timeScale, float pitch, float length) {
  (void)pitch;  // the world pitch lives in the mixer the controller owns
  float from = GameTime::GetTimeScale(SlowMoPriority::Game);
  float start = eng::Time::RealNow();
  // Measured in real time, since the game clock is what is being slowed. Halfway from 1 to 0.1 the
  // scale is 0.55. A length of 0 skips the loop, and with it the division.
  while (eng::Time::RealNow() - start < length) {
    float t = (eng::Time::RealNow() - start) / length;
    GameTime::Slow(eng::Mathx::Lerp(from, timeScale, eng::Tween::CubicInOut01(t)), SlowMoPriority::Game);
    co_await eng::NextFrame{};
  }
  GameTime::Slow(timeScale, SlowMoPriority::Game);
}

void DiggerDamageLink::ResetFadeTime() {
  GameTime::NormalSpeed(SlowMoPriority::Game);
}

bool DiggerDamageLink::TutorialComplete() {
  return SaveGame::Instance().TutorialComplete();
}

eng::Routine DiggerDamageLink::ShowCharacterDeal(std::string name, Callback saved, Callback notSaved) {
  (void)name;
  (void)saved;
  if (notSaved) notSaved();
  co_return;
}

eng::Routine DiggerDamageLink::ShowSaveMe(Callback saved, Callback notSaved) {
  (void)saved;
  if (notSaved) notSaved();
  co_return;
}

eng::Routine DiggerDamageLink::ShowLoseMissions() {
  co_return;
}

}  // namespace quarn
