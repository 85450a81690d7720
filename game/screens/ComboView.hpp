#pragma once
#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiTrack;
class TextSource;

// The combo flash: "Combo x n!" over the place of the kill that raised the kill combo.
class ComboView : public eng::ComponentOf<ComboView, GuiView> {
 public:
  eng::Ref<GuiTrack> ComboTextParent;
  eng::Ref<TextSource> ComboText;

  void NotifyCombo(int count, eng::Vec3 worldPosition);

  static void Describe(eng::TypeBuilder<ComboView>& t);

 private:
  eng::Routine Flash();
  eng::RoutineHandle flash_;
};

}  // namespace quarn
