/*
 * Shows the icon of an obtained item and hides itself when the sequence ends. Request only stores
 * the name and OnFrame passes it to ShowAnimated, which can also be called directly. An empty
 * pending name means nothing is waiting.
 */
#include "game/screens/ItemGetView.hpp"

#include "game/core/Game.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/mechanics/BombDef.hpp"
#include "game/mechanics/ItemDef.hpp"

namespace quarn {

void ItemGetView::ShowAnimated(const std::string& name, bool inShop) {
  const bool pack = name == "Pack";
  bool bomb = false;
  std::string sprite;
  if (!pack) {
    ItemDef* item = Game::HasInstance() ? Game::Instance().GetItem(name) : nullptr;
    if (!item) return;  // the look-up has logged it; there is no icon to show
    bomb = dynamic_cast<BombDef*>(item) != nullptr && !inShop;
    sprite = name + "Icon";
    // Without a sprite for the item the pop-up stays as it was, and ShownItem keeps its earlier
    // name.
    if (Gui::HasInstance() && Gui::Instance().Painter().FindSprite(sprite) < 0) return;
  }
  if (GuiIcon* icon = IconTemplate.Get()) {
    icon->Owner().SetActive(!pack);
    icon->Sprite = sprite;
  }
  if (eng::SceneObject* packIcon = PowerUpsIcon.Get()) packIcon->SetActive(pack);
  shown_ = name;
  if (Hiding()) StopCurrentSequence();
  Show();
  const char* sequence = bomb && HasSequence("IntroBomb") ? "IntroBomb" : "Intro";
  Play(sequence, [this] { Hide(); });
}

void ItemGetView::OnStart() {
  GuiView::OnStart();
  // Names of up to 64 characters then fit without an allocation when Request copies them.
  pending_.reserve(64);
}

void ItemGetView::Request(const std::string& name, bool inShop) {
  pending_ = name;
  pendingInShop_ = inShop;
}

void ItemGetView::OnFrame() {
  GuiView::OnFrame();
  if (pending_.empty()) return;
  ShowAnimated(pending_, pendingInShop_);
  // Cleared only after the call, because ShowAnimated reads the name through a reference to this
  // very string.
  pending_.clear();
}

void ItemGetView::Describe(eng::TypeBuilder<ItemGetView>& t) {
  t.Name("ItemGetView").Base<GuiView>();
  t.Field("IconTemplate", &ItemGetView::IconTemplate);
  t.Field("PowerUpsIcon", &ItemGetView::PowerUpsIcon);
}

}  // namespace quarn
