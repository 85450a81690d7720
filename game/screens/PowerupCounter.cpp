/*
 * Shows one power-up kind, whose name from ToString is the key both for the item lookup and for
 * the saved stock.
 */
#include "game/screens/PowerupCounter.hpp"

#include "game/core/Game.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

void PowerupCounter::Setup(PowerUpKind kind) {
  kind_ = kind;
  const char* name = quarn::ToString(kind);
  item_ = Game::HasInstance() ? Game::Instance().GetItem(name) : nullptr;
  if (TextSource* text = CountText.Get()) text->SetInteger("c", SaveGame::Instance().GetPowerUpCount(name));
  if (GuiIcon* icon = Icon.Get()) {
    // Switched both ways on every call, so a counter set up again with a known kind gets its icon
    // back.
    icon->Owner().SetActive(item_.Get() != nullptr);
    if (const ItemDef* item = item_.Get()) icon->Sprite = item->Name() + "Icon";
  }
}

void PowerupCounter::Describe(eng::TypeBuilder<PowerupCounter>& t) {
  t.Name("PowerupCounter").Base<eng::Component>();
  t.Field("Icon", &PowerupCounter::Icon);
  t.Field("CountText", &PowerupCounter::CountText);
}

}  // namespace quarn
