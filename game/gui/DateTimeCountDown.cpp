/*
 * Compares End with the engine's wall clock on each frame and rewrites the text only when the
 * count of whole seconds changes.
 */
#include "game/gui/DateTimeCountDown.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/platform/WallClock.hpp"
#include "game/gui/TextSource.hpp"
#include "game/gui/Util.hpp"

namespace quarn {

void DateTimeCountDown::Setup(eng::DateTime end, std::function<void()> onEnd) {
  End = end;
  OnEnd = std::move(onEnd);
  // Arms a finished countdown again, since OnFrame does nothing while this is set.
  ended_ = false;
}

void DateTimeCountDown::OnFrame() {
  if (ended_) return;
  const eng::TimeSpan left = End - Owner().GetEngine().WallClock().Now();
  const long long t = (long long)(left.Ticks() / eng::TimeSpan::TicksPerSecond);  // towards zero
  if (shown_ && t == lastTime_) return;
  shown_ = true;
  lastTime_ = t;
  if (TextSource* text = m_Text.Get()) text->SetString("t", Util::GetNiceTime(double(t), false));
  if (t < 0 || (t == 0 && left.Ticks() < 0)) {
    // Set before the call, so Ended() already reads true while OnEnd runs.
    ended_ = true;
    if (OnEnd) OnEnd();
  }
}

void DateTimeCountDown::Describe(eng::TypeBuilder<DateTimeCountDown>& t) {
  t.Name("DateTimeCountDown").Base<eng::Component>();
  t.Field("m_Text", &DateTimeCountDown::m_Text);
}

}  // namespace quarn
