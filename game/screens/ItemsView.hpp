#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class BombButton;

// The in-run items: the bomb button, shown only while the heroine carries bombs, with a count badge
// once she has more than one.
class ItemsView : public eng::ComponentOf<ItemsView, GuiView> {
 public:
  eng::Ref<BombButton> BombsButton;
  eng::Ref<eng::SceneObject> Counter;

  void OnFrame() override;
  static void Describe(eng::TypeBuilder<ItemsView>& t);
};

}  // namespace quarn
