/*
 * Offers a trial of a locked character, whose name in character_ ties showing, trying and hiding
 * together. FirstFrame wires the buttons and starts ChooseMode, which waits for the remote
 * configuration and then settles playButton_; ShowAnimated does not open the view before that.
 * Showing moves the character's picture from the grid onto SelectSlot, and HideAnimated returns
 * it. The play button and a watched video both lead to Try, which starts the trial and closes the
 * view.
 */
#include "game/screens/TryCharacterView.hpp"

#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "game/core/Game.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/CharacterOverlay.hpp"
#include "game/screens/CharacterSelectItem.hpp"
#include "game/screens/CharacterSelectView.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/QuarnAnalytics.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

using O = CharacterOverlay;

void TryCharacterView::Setup() {
  if (!built_) Build();
  GuiView::Setup();
}

void TryCharacterView::Build() {
  built_ = true;
  eng::SceneObject& o = Owner();
  eng::SceneObject& panel = O::BuildFrame(o, BackCharacters, SelectSlot);
  ScreenBuilder::Text(o, "Title", {0, 6.75f, -1}, "UI.TryCharacter", 0.62f, O::Gold, 8.4f);
  DescriptionText = &ScreenBuilder::Text(panel, "DescriptionText", {0, 1.5f, -0.5f},
                                         "CharacterIvyDescription", 0.42f, O::White, 7.8f);
  // This button and PlayButton sit at the same spot, so only one of them may be active at a time.
  WatchAdButton =
      &ScreenBuilder::Button(panel, "WatchAdButton", {0, -0.3f, -1}, {6.4f, 1.3f}, "UI.WatchToTry", O::Green);
  PlayButton =
      &ScreenBuilder::Button(panel, "PlayButton", {0, -0.3f, -1}, {5.6f, 1.3f}, "UI.PlayNow", O::Green);
  BackButton =
      &ScreenBuilder::Button(panel, "BackButton", {0, -1.85f, -1}, {3.6f, 1.0f}, "UI.Back", O::Purple);
}

void TryCharacterView::OnStart() {
  GuiView::OnStart();
  FirstFrame();
}

void TryCharacterView::FirstFrame() {
  // Both OnStart and ShowAnimated come through here, whichever is first; the flag keeps it to one
  // ChooseMode routine.
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  O::HideBackAndSlot(BackCharacters, SelectSlot);
  BackButton->Click = [this] { HideAnimated(); };
  PlayButton->Click = [this] { Try(); };
  WatchAdButton->Click = [this] { WatchAd(); };
  // Both stay hidden until ChooseMode has picked one.
  PlayButton->Owner().SetActive(false);
  WatchAdButton->Owner().SetActive(false);
  StartRoutine(ChooseMode());
}

eng::Routine TryCharacterView::ChooseMode() {
  while (!FirebaseInit::HasInstance() || !FirebaseInit::Instance().ReadyToUse()) co_await eng::NextFrame{};
  // Bought-off ads win over the configuration: with BypassAds true the flag is not even read and
  // the plain play button is used.
  const bool watchAd = !Purchaser::Instance().BypassAds() &&
                       FirebaseInit::Instance().GetBoolValue("try_character_watching_ad");
  playButton_ = watchAd ? WatchAdButton : PlayButton;
  (watchAd ? PlayButton : WatchAdButton)->Owner().SetActive(false);
  playButton_->Owner().SetActive(true);
}

bool TryCharacterView::PlaceWatchAdCube() {
  if (!World::HasInstance()) return false;
  World& world = World::Instance();
  TileMap* section = world.GetSection(0);
  if (!section) return false;
  const Coord c = world.NormalizeCoord({0, CubeColumn, CubeRow});
  // A tile that is already taken is left as it is, not replaced.
  if (c == Coord::None || world.GetTile(c)) return false;
  WorldObject* cube = section->InstantiateFromTemplate(CubeTemplate, c);
  if (!cube) return false;
  cube->Initialize();
  return true;
}

void TryCharacterView::ShowAnimated() {
  // The view may be shown before its OnStart, so the buttons are wired here if they are not yet.
  FirstFrame();
  GuiButton* inUse = playButton_.Get();
  // Both early returns come before anything is shown, so the view and the grid stay closed.
  if (!inUse) {
    eng::Log::Error("Play button is missing", this);
    return;
  }
  const quarn::Character* chosen =
      Characters::HasInstance() ? Characters::Instance().ChooseToUnlock(false) : nullptr;
  if (!chosen) {
    eng::Log::Warning("All princess are unlocked", this);
    return;
  }
  character_ = chosen->Name;
  CharacterSelectView* grid = O::Grid();
  // The grid is shown as well because its item is moved onto this view's slot below.
  if (grid) grid->ShowAnimated();
  GuiView::ShowAnimated();
  O::HideBackAndSlot(BackCharacters, SelectSlot);
  (inUse == PlayButton.Get() ? WatchAdButton : PlayButton)->Owner().SetActive(false);
  inUse->Owner().SetActive(true);
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(inUse, false);
  DescriptionText->SetLocalizedKey(chosen->DescriptionLocalizedKey());
  // With no grid or no picture the view still opens, just with an empty slot.
  if (CharacterSelectItem* item = O::Picture(character_); grid && item) {
    item->SetupBuy();
    grid->MoveOnto(*item, *SelectSlot, true);
  }
}

void TryCharacterView::Try() {
  // With no game or no chosen name this only closes the view.
  if (Game::HasInstance() && !character_.empty()) Game::Instance().TryCharacter(character_);
  HideAnimated();
}

void TryCharacterView::WatchAd() {
  // Counts the press itself, before it is known whether a video will play or be finished.
  QuarnAnalytics::RegisterWatchAdTryCharacter();
  if (!AdManager::HasInstance()) {
    HideAnimated();
    return;
  }
  // The first callback grants the trial; the second closes the view without one.
  AdManager::Instance().ShowVideo([this] { Try(); }, [this] { HideAnimated(); });
}

void TryCharacterView::HideAnimated() {
  // A second call during the outro must not reset the item and give it back again.
  if (!Visible() || Hiding()) return;
  GuiView::HideAnimated();
  // Uses the name stored by ShowAnimated, so character_ has to stay unchanged while the view is
  // up.
  if (CharacterSelectItem* item = O::Picture(character_)) item->Reset();
  if (CharacterSelectView* grid = O::Grid()) {
    grid->Hide();
    grid->GiveBack();
  }
}

void TryCharacterView::ShowCharacterBanner() {
  SaveGame& save = SaveGame::Instance();
  // A current character that is not owned is what marks a trial; an owned one gets no banner.
  if (save.CharacterOwned(save.CurrentCharacter()) || !Gui::HasInstance()) return;
  if (GuiView* banner = Gui::Views().Get("CharacterDealMessage")) banner->ShowAnimated();
}

bool TryCharacterView::OnMenuButton() {
  if (!Visible()) return false;
  // During the outro the key is still taken, but the button is not pressed a second time.
  if (!Hiding()) BackButton->Press();
  return true;
}

void TryCharacterView::Describe(eng::TypeBuilder<TryCharacterView>& t) {
  t.Name("TryCharacterView").Base<GuiView>();
  t.Field("BackCharacters", &TryCharacterView::BackCharacters)
      .Field("SelectSlot", &TryCharacterView::SelectSlot)
      .Field("BackButton", &TryCharacterView::BackButton)
      .Field("WatchAdButton", &TryCharacterView::WatchAdButton)
      .Field("PlayButton", &TryCharacterView::PlayButton)
      .Field("DescriptionText", &TryCharacterView::DescriptionText);
  t.Method("ShowCharacterBanner", &TryCharacterView::ShowCharacterBanner);
}

}  // namespace quarn
