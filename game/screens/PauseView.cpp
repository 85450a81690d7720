/*
 * Freezes the run behind a menu and takes it back out. The pause button, focus loss, backgrounding
 * and the "Open" message check CanPause first, because Open itself does not. Open and ContinueRun
 * are counterparts over game time, the in-game buttons and the missions panel, so a step added to
 * one usually needs its opposite in the other. OnFrame handles the veil and the shop button while
 * the view is visible.
 */
#include "game/screens/PauseView.hpp"

#include <algorithm>

#include "engine/object/TypeInfo.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/services/QuarnAnalytics.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
GuiView* View(const char* name) {
  return Gui::HasInstance() ? Gui::Views().Get(name) : nullptr;
}
}  // namespace

void PauseView::OnStart() {
  GuiView::OnStart();
  if (GuiButton* b = Continue.Get()) b->Click = [this] { ContinueRun(); };
  if (GuiButton* b = Restart.Get())
    b->Click = [] {
      if (GuiView* confirm = View("ConfirmRestart"); confirm && !confirm->Visible()) confirm->ShowAnimated();
    };
  if (GuiButton* b = Options.Get())
    b->Click = [] {
      if (GuiView* settings = View("SettingsView")) settings->ShowAnimated();
    };
  if (GuiButton* b = Shop.Get())
    b->Click = [] {
      if (GuiView* shop = View("ShopView")) {
        shop->Message("FromRun");
        shop->ShowAnimated();
        QuarnAnalytics::RegisterShopOpenEvent();
      }
    };
}

bool PauseView::CanPause() {
  // Time already paused rules out a pause, which also keeps a second trigger, such as focus loss
  // followed by backgrounding, from opening the screen twice.
  if (!Game::HasInstance() || GameTime::Paused()) return false;
  Game& game = Game::Instance();
  const Digger* heroine = game.Digger.Get();
  if (!game.Started || !heroine || heroine->IsDead || heroine->WaitingSave) return false;
  if (game.FullscreenViewOrTransition()) return false;
  return !(World::HasInstance() && World::Instance().IsLoading());
}

void PauseView::Open() {
  // A screen on its way out may be opened again; one that is fully up is left alone, so its veil
  // does not restart.
  if (Visible() && !Hiding()) return;
  GameTime::Pause();
  if (Game::HasInstance()) Game::Instance().HideInGameButtons();
  ShowAnimated();
  if (GuiView* missions = View("MissionsView")) missions->ShowAnimated();
}

void PauseView::ContinueRun() {
  if (Game::HasInstance()) Game::Instance().ShowInGameButtons();
  HideAnimated();
  if (GuiView* missions = View("MissionsView")) missions->HideAnimated();
  GameTime::Resume();
  if (Game::HasInstance()) Game::Instance().UpdateMusicAndSFX();
}

void PauseView::ShowAnimated() {
  GuiView::ShowAnimated();
  FitCard();
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(Continue.Get(), false);
  // The veil restarts from clear. With 30 passes and an alpha of 215 the first frame gives 215 * 1
  // / 30 = 7 and the thirtieth 215.
  passesLeft_ = BlurPasses;
  if (GuiPanel* bg = Background.Get()) bg->Color.a = 0;
}

void PauseView::OnFrame() {
  GuiView::OnFrame();
  if (!Visible()) return;
  if (passesLeft_ > 0) {
    --passesLeft_;
    // The veil thickens a step per frame, then holds still.
    if (GuiPanel* bg = Background.Get())
      bg->Color.a = uint8_t(int(BackgroundColor.a) * (BlurPasses - passesLeft_) / std::max(1, BlurPasses));
  }
  const bool shop = Game::HasInstance() && Game::Instance().ShopEnabled();
  // The card is fitted again only when the button's state changes, since a hidden button does not
  // count for its height.
  if (GuiButton* b = Shop.Get(); b && b->Owner().ActiveSelf() != shop) {
    b->Owner().SetActive(shop);
    FitCard();
  }
}

void PauseView::FitCard() {
  GuiPanel* card = Card.Get();
  if (!card) return;
  eng::Transform& t = card->Owner().GetTransform();
  const eng::Vec3 at = t.LocalPosition();
  const float top = at.y + card->Size.y / 2;
  float bottom = top;
  for (const auto& ref : {Continue, Restart, Options, Shop})
    if (const GuiButton* b = ref.Get(); b && b->Owner().ActiveSelf())
      if (const auto* box = b->Owner().Get<eng::BoxCollider2D>())
        bottom = std::min(bottom, b->Owner().GetTransform().LocalPosition().y - box->Size.y / 2 - CardMargin);
  card->Size.y = top - bottom;
  t.SetLocalPosition({at.x, (top + bottom) / 2, at.z});
}

void PauseView::OnAppFocus(bool focused) {
  if (!focused && CanPause()) Open();
}

void PauseView::OnAppPause(bool paused) {
  if (paused && CanPause()) Open();
}

void PauseView::Message(const std::string& message) {
  if (message == "Open" && CanPause()) Open();
}

void PauseView::Describe(eng::TypeBuilder<PauseView>& t) {
  t.Name("PauseView").Base<GuiView>();
  t.Field("Restart", &PauseView::Restart);
  t.Field("Continue", &PauseView::Continue);
  t.Field("Options", &PauseView::Options);
  t.Field("Shop", &PauseView::Shop);
  t.Field("BlurPasses", &PauseView::BlurPasses);
}

}  // namespace quarn
