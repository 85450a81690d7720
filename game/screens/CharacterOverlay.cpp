/*
 * Holds what the character screens have in common while they borrow the grid. BuildFrame lays out
 * the parts once; ShowGotPicture and ReturnShownGrid are a pair, the first bringing the grid onto
 * the slot and the second putting it back. The class keeps no state: grid and picture are found
 * afresh by name on each call, and the views pass in their own references and remembered language.
 */
#include "game/screens/CharacterOverlay.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/Characters.hpp"
#include "game/screens/CharacterSelectItem.hpp"
#include "game/screens/CharacterSelectView.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ShopShade.hpp"

namespace quarn {

eng::SceneObject& CharacterOverlay::BuildFrame(eng::SceneObject& view, eng::Ref<eng::SceneObject>& back,
                                               eng::Ref<eng::SceneObject>& slot) {
  // The grid stays in sight behind; its pictures take no touches while a screen is over it.
  ShopShade::Blocker(view);
  eng::SceneObject& backdrop = ScreenBuilder::Object(view, "BackCharacters", {0, 0, 3});
  ScreenBuilder::Panel(backdrop, "Backdrop", {0, 0, 0}, {9.2f, 16.2f}, PanelColor);
  back = &backdrop;
  eng::SceneObject& placeholder = ScreenBuilder::Object(view, "SelectSlot", SlotAt);
  // The slot is as large as a card at SlotScale, so a card side of 2 units gives 3 here.
  placeholder.Add<eng::BoxCollider2D>().Size = {CharacterSelectItem::CardWidth * SlotScale,
                                                CharacterSelectItem::CardHeight * SlotScale};
  slot = &placeholder;
  eng::SceneObject& panel = ScreenBuilder::Object(view, "Panel", PanelAt);
  ScreenBuilder::Panel(panel, "Plate", {0, 0, 0}, PanelSize, PanelColor);
  return panel;
}

void CharacterOverlay::HideBackAndSlot(eng::Ref<eng::SceneObject>& back, eng::Ref<eng::SceneObject>& slot) {
  // Either reference may be empty, and is then passed over.
  if (eng::SceneObject* b = back.Get()) b->SetActive(false);
  if (eng::SceneObject* s = slot.Get()) s->SetActive(false);
}

bool CharacterOverlay::ShowGotPicture(const std::string& name, eng::SceneObject& slot) {
  CharacterSelectView* grid = Grid();
  CharacterSelectItem* item = Picture(name);
  // Checked before anything is changed, so a false result means there is nothing to return later.
  if (!grid || !item) return false;
  item->SetupGet();
  item->SetupFrame(grid->Materials());
  grid->Show();
  grid->MoveOnto(*item, slot, false);
  return true;
}

void CharacterOverlay::ReturnShownGrid(const std::string& name) {
  // Picture and grid are handled separately: an unknown name still gets the grid hidden and
  // returned. GiveBack comes last, once the move has been undone.
  if (CharacterSelectItem* item = Picture(name)) item->Reset();
  if (CharacterSelectView* grid = Grid()) {
    grid->Hide();
    grid->ResetMove();
    grid->GiveBack();
  }
}

void CharacterOverlay::FollowLanguage(const GuiView& view, std::string& language, TextSource& text,
                                      const char* placeholder, const std::string& name) {
  // Called every frame, so it leaves early unless the language differs from the remembered one.
  // With nothing remembered and "en" current, it writes the name and keeps "en"; the next frame
  // returns here. A changed name alone is not noticed: the caller must write it or clear the
  // language.
  if (!view.Visible() || !Gui::HasInstance() || Gui::Instance().Texts().CurrentLanguage() == language) return;
  language = Gui::Instance().Texts().CurrentLanguage();
  text.SetString(placeholder, DisplayName(name));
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
  // Falls back in steps: the given name for an unknown character, her own Name without a GUI,
  // otherwise the lookup below.
  if (!c) return name;
  if (!Gui::HasInstance()) return c->Name;
  const Localization& texts = Gui::Instance().Texts();
  return Characters::DisplayName(*c, [&](const std::string& term) {
    // A term missing in the current language yields an empty string, so that no text from
    // elsewhere stands in for her name.
    return texts.Has(texts.CurrentLanguage(), term) ? texts.Translate(term) : std::string();
  });
}

}  // namespace quarn
