#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class Sequence;
}

namespace quarn {

// Replays a sequence at random intervals of game time (an idle flourish), once the game is ready.
class SequenceRandomPlay : public eng::ComponentOf<SequenceRandomPlay> {
 public:
  eng::Ref<eng::Sequence> Sequence;
  float MinTime = 2;
  float MaxTime = 4;

  float NextTime() const { return nextTime_; }

  void OnStart() override;
  void OnFrame() override;

  static void Describe(eng::TypeBuilder<SequenceRandomPlay>& t);

 private:
  void DrawNextTime();
  float nextTime_ = 0;
};

}  // namespace quarn
