#include "game/screens/CharacterOverlay.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/Localization.hpp"
#include "game/progression/Characters.hpp"
#include "game/screens/CharacterSelectItem.hpp"
#include "game/screens/CharacterSelectView.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

eng::SceneObject& CharacterOverlay::BuildFrame(eng::SceneObject& view) {
  // The grid stays in sight behind; its pictures take no touches while a screen is over it.
  eng::SceneObject& blocker = eng::Engine::Current().CreateObject("Blocker", &view);
  blocker.SetLayer(Gui::kGuiLayer);
  blocker.GetTransform().SetLocalPosition({0, 0, 2});
  blocker.Add<eng::BoxCollider2D>().Size = {9.2f, 16.2f};
  blocker.Add<GuiView>();
  eng::SceneObject& back = ScreenBuilder::Object(view, "BackCharacters", {0, 0, 3});
  ScreenBuilder::Panel(back, "Backdrop", {0, 0, 0}, {9.2f, 16.2f}, PanelColor);
  eng::SceneObject& slot = ScreenBuilder::Object(view, "SelectSlot", SlotAt);
  slot.Add<eng::BoxCollider2D>().Size = {CharacterSelectItem::CardWidth * SlotScale,
                                         CharacterSelectItem::CardHeight * SlotScale};
  eng::SceneObject& panel = ScreenBuilder::Object(view, "Panel", PanelAt);
  ScreenBuilder::Panel(panel, "Plate", {0, 0, 0}, PanelSize, PanelColor);
  return panel;
}

CharacterSelectView* CharacterOverlay::Grid() {
  return Gui::HasInstance() ? Gui::Views().Get<CharacterSelectView>("CharacterSelect") : nullptr;
}

CharacterSelectItem* CharacterOverlay::Picture(const std::string& name) {
  CharacterSelectView* grid = Grid();
  return grid ? grid->GetCharacterSelectItem(name) : nullptr;
}

std::string CharacterOverlay::DisplayName(const std::string& name) {
  const Character* c = Characters::HasInstance() ? Characters::Instance().ByName(name) : nullptr;
  if (!c) return name;
  if (!Gui::HasInstance()) return c->Name;
  const Localization& texts = Gui::Instance().Texts();
  return Characters::DisplayName(*c, [&](const std::string& term) {
    return texts.Has(texts.CurrentLanguage(), term) ? texts.Translate(term) : std::string();
  });
}

}  // namespace quarn
