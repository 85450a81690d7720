/*
 * Names the character in play on a banner that takes itself away. Setup builds the plate and text
 * once; each ShowAnimated writes the current name and starts a routine that later hides the
 * banner. OnFrame rewrites the name when the language changes.
 */
#include "game/screens/CharacterDealMessageView.hpp"

#include "engine/coro/Awaitables.hpp"
#include "game/core/Game.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/CharacterOverlay.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

using O = CharacterOverlay;

void CharacterDealMessageView::Setup() {
  if (!built_) Build();
  GuiView::Setup();
}

void CharacterDealMessageView::Build() {
  built_ = true;
  eng::SceneObject& banner = ScreenBuilder::Object(Owner(), "Banner", {0, 5.6f, 0});
  ScreenBuilder::Panel(banner, "Plate", {0, 0, 0.5f}, {7.4f, 1.1f}, O::PanelColor);
  Name = &ScreenBuilder::Text(banner, "Name", {0, 0.02f, 0}, "UI.PlayingAs", 0.48f, O::Gold, 7.0f);
}

void CharacterDealMessageView::ShowAnimated() {
  GuiView::ShowAnimated();
  Name->SetString("Name", O::DisplayName(SaveGame::Instance().CurrentCharacter()));
  // A wait left from an earlier showing would hide the new banner too soon, so only the latest one
  // may run.
  if (wait_.Running()) StopRoutine(wait_);
  wait_ = StartRoutine(HideWhenUnderWay());
}

eng::Routine CharacterDealMessageView::HideWhenUnderWay() {
  co_await eng::Seconds{ShownAtLeast};
  // Checked again after the four seconds, not instead of them. No game, a game not started, a
  // missing digger or section 0 all keep the banner up.
  co_await eng::Until([] {
    if (!Game::HasInstance()) return false;
    const Game& game = Game::Instance();
    const Digger* digger = game.Digger.Get();
    return game.Started && digger && digger->Coord.Section != 0;
  });
  HideAnimated();
}

void CharacterDealMessageView::OnFrame() {
  GuiView::OnFrame();
  O::FollowLanguage(*this, language_, *Name, "Name", SaveGame::Instance().CurrentCharacter());
}

void CharacterDealMessageView::Describe(eng::TypeBuilder<CharacterDealMessageView>& t) {
  t.Name("CharacterDealMessageView").Base<GuiView>();
  t.Field("Name", &CharacterDealMessageView::Name);
}

}  // namespace quarn
