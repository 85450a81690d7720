/*
 * Presents a new character in two steps. ShowAnimated opens the view with her name and
 * description; later the intro calls ShowCharacterPicture, which puts her picture on the slot and
 * notes in pictureShown_ whether the grid was borrowed. Play starts the outro and loads the game
 * with her. Hide, at the end of closing, returns the grid if that note is set.
 */
#include "game/screens/CharacterGetView.hpp"

#include "engine/base/Log.hpp"
#include "game/core/Game.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/Characters.hpp"
#include "game/screens/CharacterOverlay.hpp"
#include "game/screens/CharacterSelectItem.hpp"
#include "game/screens/CharacterSelectView.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

using O = CharacterOverlay;

void CharacterGetView::Setup() {
  if (!built_) Build();
  GuiView::Setup();
}

void CharacterGetView::Build() {
  built_ = true;
  eng::SceneObject& o = Owner();
  eng::SceneObject& panel = O::BuildFrame(o, BackCharacters, SelectSlot);
  CharacterName =
      &ScreenBuilder::Text(o, "CharacterName", {0, 6.75f, -1}, "UI.NewCharacter", 0.62f, O::Gold, 8.4f);
  Description = &ScreenBuilder::Text(panel, "Description", {0, 1.5f, -0.5f}, "CharacterIvyDescription", 0.42f,
                                     O::White, 7.8f);
  PlayButton =
      &ScreenBuilder::Button(panel, "PlayButton", {0, -0.3f, -1}, {5.6f, 1.3f}, "UI.PlayNow", O::Green);
  PoseButton = &ScreenBuilder::Button(panel, "PoseButton", {0, -1.85f, -1}, {3.6f, 1.0f}, "UI.Pose", O::Blue);
}

void CharacterGetView::OnStart() {
  GuiView::OnStart();
  FirstFrame();
}

void CharacterGetView::FirstFrame() {
  // Runs once, from OnStart or from the first ShowAnimated, so the buttons have their actions even
  // if the view is shown before it starts.
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  O::HideBackAndSlot(BackCharacters, SelectSlot);
  PlayButton->Click = [this] { Play(); };
  // The picture is looked up at each press, since the character changes between showings; without
  // a picture the press does nothing.
  PoseButton->Down = [this] {
    if (CharacterSelectItem* item = O::Picture(characterName_)) item->ChangePose();
  };
}

void CharacterGetView::ShowAnimated(const std::string& name) {
  FirstFrame();
  characterName_ = name;
  // No picture yet: if the view closes before the intro's event, Hide must leave the grid alone.
  pictureShown_ = false;
  GuiView::ShowAnimated();
  O::HideBackAndSlot(BackCharacters, SelectSlot);
  const quarn::Character* c = Characters::HasInstance() ? Characters::Instance().ByName(name) : nullptr;
  // The view is already open here. An unknown name is logged, and the texts and the focus are left
  // as they were.
  if (!c) {
    eng::Log::Error("Can't find character " + name, this);
    return;
  }
  CharacterName->SetString("Character", O::DisplayName(name));
  Description->SetLocalizedKey(c->DescriptionLocalizedKey());
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(PlayButton.Get(), false);
}

void CharacterGetView::ShowCharacterPicture() {
  // A late event on a closed view is ignored; otherwise the grid would appear with no Hide to come
  // that puts it away. The result stays false when the grid or picture is missing.
  if (Visible()) pictureShown_ = O::ShowGotPicture(characterName_, *SelectSlot);
}

void CharacterGetView::Play() {
  // Presses during the outro are dropped, so one showing loads the character only once.
  if (!Visible() || Hiding()) return;
  HideAnimated();
  if (Game::HasInstance()) Game::Instance().LoadCharacter(characterName_);
}

void CharacterGetView::HideAnimated() {
  if (!Visible() || Hiding()) return;
  // The outro plays to its end; the grid goes with the screen (see Hide).
  GuiView::HideAnimated();
}

void CharacterGetView::Hide() {
  GuiView::Hide();
  // The flag is cleared before the grid is returned, so a repeated Hide does nothing more.
  if (!pictureShown_) return;
  pictureShown_ = false;
  O::ReturnShownGrid(characterName_);
}

bool CharacterGetView::OnMenuButton() {
  if (!Visible()) return false;
  // Needs no check for hiding, because Play makes it. The press is taken for as long as the view
  // is visible.
  PlayButton->Press();
  return true;
}

void CharacterGetView::OnFrame() {
  GuiView::OnFrame();
  O::FollowLanguage(*this, language_, *CharacterName, "Character", characterName_);
}

void CharacterGetView::Describe(eng::TypeBuilder<CharacterGetView>& t) {
  t.Name("CharacterGetView").Base<GuiView>();
  t.Field("BackCharacters", &CharacterGetView::BackCharacters)
      .Field("CharacterName", &CharacterGetView::CharacterName)
      .Field("Description", &CharacterGetView::Description)
      .Field("SelectSlot", &CharacterGetView::SelectSlot)
      .Field("PlayButton", &CharacterGetView::PlayButton)
      .Field("PoseButton", &CharacterGetView::PoseButton);
  t.Method("ShowCharacterPicture", &CharacterGetView::ShowCharacterPicture);
}

}  // namespace quarn
