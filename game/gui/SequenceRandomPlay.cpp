/*
 * Waits until game time passes a drawn moment, restarts the sequence, then draws the next moment
 * counted from now.
 */
#include "game/gui/SequenceRandomPlay.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "engine/seq/Sequence.hpp"
#include "game/core/Game.hpp"

namespace quarn {

void SequenceRandomPlay::DrawNextTime() {
  nextTime_ = eng::Time::Now() + Owner().GetEngine().SharedRandom().Float(MinTime, MaxTime);
}

void SequenceRandomPlay::OnStart() {
  DrawNextTime();
}

void SequenceRandomPlay::OnFrame() {
  if (eng::Time::Now() <= nextTime_) return;
  if (eng::Sequence* s = Sequence.Get(); s && Game::HasInstance() && Game::Instance().Ready()) {
    s->Stop();
    s->Play();
  }
  // Also reached when the sequence is unset or the game is not ready: that turn is skipped and a
  // full new wait begins.
  DrawNextTime();
}

void SequenceRandomPlay::Describe(eng::TypeBuilder<SequenceRandomPlay>& t) {
  t.Name("SequenceRandomPlay").Base<eng::Component>();
  t.Field("Sequence", &SequenceRandomPlay::Sequence);
  t.Field("MinTime", &SequenceRandomPlay::MinTime);
  t.Field("MaxTime", &SequenceRandomPlay::MaxTime);
}

}  // namespace quarn
