#pragma once
#include <string>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiIcon;

// The pop-up with the icon of an item just obtained (a power-up or store block broken, a gift, a
// purchase); "Pack" shows the power-up pack. A bomb caught in play plays its own sequence, which points
// at the bomb button.
class ItemGetView : public eng::ComponentOf<ItemGetView, GuiView> {
 public:
  eng::Ref<GuiIcon> IconTemplate;  // the icon shown, its sprite switched per item
  eng::Ref<eng::SceneObject> PowerUpsIcon;

  using GuiView::ShowAnimated;
  void ShowAnimated(const std::string& name, bool inShop);
  // Shows the pop-up in the next frame: an item is usually obtained inside a fixed step, which stays
  // free of the icon look-ups and text the pop-up takes.
  void Request(const std::string& name, bool inShop);
  const std::string& ShownItem() const { return shown_; }

  void OnStart() override;
  void OnFrame() override;

  static void Describe(eng::TypeBuilder<ItemGetView>& t);

 private:
  std::string shown_;
  std::string pending_;  // the item asked for in a step; room kept so asking allocates nothing
  bool pendingInShop_ = false;
};

}  // namespace quarn
