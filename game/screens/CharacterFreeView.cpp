/*
 * Shows the freed character on the borrowed grid and records her rescue. ShowAnimated marks her as
 * not rescued so that her picture starts in the earlier frame; SwapPictureToFree, called by the
 * screen's sequence, sets the mark and renews the frame. HideAnimated makes up for a swap that
 * never came and then gives the grid back. The name taken at showing is used throughout, up to the
 * return of the grid.
 */
#include "game/screens/CharacterFreeView.hpp"

#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/CharacterOverlay.hpp"
#include "game/screens/CharacterSelectItem.hpp"
#include "game/screens/CharacterSelectView.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

using O = CharacterOverlay;

void CharacterFreeView::Setup() {
  if (!built_) Build();
  GuiView::Setup();
}

void CharacterFreeView::Build() {
  built_ = true;
  eng::SceneObject& o = Owner();
  eng::SceneObject& panel = O::BuildFrame(o, BackCharacters, SelectSlot);
  CharacterName =
      &ScreenBuilder::Text(panel, "CharacterName", {0, 1.2f, -0.5f}, "UI.Freed", 0.6f, O::Gold, 7.8f);
  PlayButton =
      &ScreenBuilder::Button(panel, "PlayButton", {0, -1.0f, -1}, {5.6f, 1.3f}, "UI.PlayNow", O::Green);
}

void CharacterFreeView::OnStart() {
  GuiView::OnStart();
  FirstFrame();
}

void CharacterFreeView::FirstFrame() {
  // OnStart and ShowAnimated both come here, and either may be first; the flag lets only the first
  // call do the work.
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  O::HideBackAndSlot(BackCharacters, SelectSlot);
}

void CharacterFreeView::ShowAnimated() {
  FirstFrame();
  SaveGame& save = SaveGame::Instance();
  // Kept apart from the save, so the swap and the grid's return deal with the same character even
  // if the current one changes meanwhile.
  characterName_ = save.CurrentCharacter();
  GuiView::ShowAnimated();
  // Hidden again after the base class has shown the view, whatever that did to the two objects.
  O::HideBackAndSlot(BackCharacters, SelectSlot);
  CharacterName->SetString("Character", O::DisplayName(characterName_));
  // The picture first shows the frame she had; the sequence swaps it for the freed one.
  save.SetCharacterRescued(characterName_, false);
  // Must follow the cleared rescue mark, because this call sets up the picture's frame.
  O::ShowGotPicture(characterName_, *SelectSlot);
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(PlayButton.Get(), false);
}

void CharacterFreeView::SwapPictureToFree() {
  if (characterName_.empty()) return;
  // Recorded before the grid is looked for: the rescue counts even when there is no grid or
  // picture to change, and the new frame is set up from the updated mark.
  SaveGame::Instance().SetCharacterRescued(characterName_, true);
  if (CharacterSelectView* grid = O::Grid())
    if (CharacterSelectItem* item = O::Picture(characterName_)) item->SetupFrame(grid->Materials());
}

void CharacterFreeView::HideAnimated() {
  // A second call during the outro must not return the grid again.
  if (!Visible() || Hiding()) return;
  // A screen left before its sequence swapped the frame must not lose the rescue.
  if (!SaveGame::Instance().CharacterRescued(characterName_)) SwapPictureToFree();
  GuiView::HideAnimated();
  // The grid goes back as soon as hiding starts, while CharacterGetView holds it until Hide.
  O::ReturnShownGrid(characterName_);
}

bool CharacterFreeView::OnMenuButton() {
  if (!Visible()) return false;
  // The action comes from outside this class and may not be set yet; the press is taken either
  // way.
  if (PlayButton->Click) PlayButton->Press();
  return true;
}

void CharacterFreeView::OnFrame() {
  GuiView::OnFrame();
  O::FollowLanguage(*this, language_, *CharacterName, "Character", characterName_);
}

void CharacterFreeView::Describe(eng::TypeBuilder<CharacterFreeView>& t) {
  t.Name("CharacterFreeView").Base<GuiView>();
  t.Field("BackCharacters", &CharacterFreeView::BackCharacters)
      .Field("CharacterName", &CharacterFreeView::CharacterName)
      .Field("SelectSlot", &CharacterFreeView::SelectSlot)
      .Field("PlayButton", &CharacterFreeView::PlayButton);
  t.Method("SwapPictureToFree", &CharacterFreeView::SwapPictureToFree);
}

}  // namespace quarn
