/*
 * Swaps two panels on one view, a wait sign and an error card, as the store reports progress.
 * Connect hands the store three callbacks that each look the view up through a Ref and do nothing
 * when it is gone. ShowProcessing starts the pulse of the sign, and both HideProcessing and
 * ShowStoreError stop it, with turning_ as the shared handle. Build must have run before these
 * calls, because they use wait_ and error_ unchecked.
 */
#include "game/screens/StoreProcessingView.hpp"

#include <cmath>

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/gui/Gui.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ShopPalette.hpp"
#include "game/screens/ShopShade.hpp"
#include "game/services/Purchaser.hpp"

namespace quarn {

using P = ShopPalette;

namespace {
// One full pulse takes 2 x pi / 6, about 1.05 seconds.
constexpr float PulseSpeed = 6;  // radians per second
}  // namespace

void StoreProcessingView::Setup() {
  // Setup can run again without adding a second set of children.
  if (!built_) Build();
  GuiView::Setup();
}

void StoreProcessingView::Build() {
  built_ = true;
  eng::SceneObject& o = Owner();
  ShopShade::Build(o);
  eng::SceneObject& wait = ScreenBuilder::Object(o, "Wait", {0, 0, 0});
  ScreenBuilder::Panel(wait, "Plate", {0, 0, 1}, {7.2f, 3.4f}, P::Plate);
  eng::SceneObject& sign = ScreenBuilder::Object(wait, "Sign", {0, 0.6f, 0});
  ScreenBuilder::Icon(sign, "ScaleIcon", {0, 0, 0}, 1.1f);
  ScreenBuilder::Text(wait, "Text", {0, -0.85f, 0}, "UI.Processing", 0.5f, P::White, 6.8f);
  eng::SceneObject& error = ScreenBuilder::Object(o, "Error", {0, 0, 0});
  ScreenBuilder::Panel(error, "Plate", {0, 0, 1}, {7.2f, 3.4f}, P::Plate);
  ScreenBuilder::Text(error, "Text", {0, 0.7f, 0}, "UI.StoreError", 0.5f, P::White, 6.8f);
  BackButton = &ScreenBuilder::Button(error, "BackButton", {0, -0.75f, -1}, {3.2f, 1.1f}, "UI.Ok", P::Purple);
  BackButton->Click = [this] { HideAnimated(); };
  wait_ = &wait;
  error_ = &error;
  sign_ = &sign;
}

void StoreProcessingView::ShowProcessing() {
  // A view that is already on its way out counts as closed and is brought back; one that is fully
  // up only changes panels.
  if (!Visible() || Hiding()) ShowAnimated();
  error_->SetActive(false);
  wait_->SetActive(true);
  // A repeated call keeps the running pulse, since two routines would both write the scale of the
  // sign.
  if (!turning_.Running()) turning_ = StartRoutine(Pulse());
}

void StoreProcessingView::HideProcessing() {
  if (turning_.Running()) StopRoutine(turning_);
  HideAnimated();
  // A restore started from the settings hands the focus back to its button.
  if (!Gui::HasInstance() || !Gui::Instance().Ready()) return;
  GuiView* settings = Gui::Views().Get("SettingsView");
  // The button must be active and the settings visible; otherwise b stays null and this method
  // leaves the focus alone.
  eng::SceneObject* b = settings && settings->Visible()
                            ? settings->Owner().FindInTree("RestorePurchases", eng::IncludeInactive::No)
                            : nullptr;
  if (GuiButton* button = b ? b->Get<GuiButton>() : nullptr) Gui::Instance().UpdateFocus(button, false);
}

void StoreProcessingView::ShowStoreError() {
  if (turning_.Running()) StopRoutine(turning_);
  if (!Visible() || Hiding()) ShowAnimated();
  wait_->SetActive(false);
  error_->SetActive(true);
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(BackButton.Get(), false);
}

bool StoreProcessingView::ErrorShown() const {
  // The check of error_ covers a call before Build has filled it.
  return Visible() && error_ && error_->ActiveInTree();
}

// Never ends by itself, so whoever leaves the wait state has to stop it. The scale swings between
// 0.85 and 1.15: at t = 0.26 the sine is about 1, which gives 1.15.
eng::Routine StoreProcessingView::Pulse() {
  float t = 0;
  for (;;) {
    t += float(eng::Engine::Current().RealDelta());
    const float s = 1 + 0.15f * std::sin(t * PulseSpeed);
    sign_->GetTransform().SetLocalScale({s, s, 1});
    co_await eng::NextFrame{};
  }
}

bool StoreProcessingView::OnMenuButton() {
  if (!Visible()) return false;
  // The wait cannot be dismissed: the store answers it.
  if (ErrorShown()) BackButton->Press();
  return true;
}

void StoreProcessingView::Connect(Purchaser& store) {
  // The view is looked up once, here, so it must be registered before this call; otherwise the
  // hooks of the store stay as they were.
  auto* view = Gui::HasInstance() ? Gui::Views().Get<StoreProcessingView>("StoreProcessing") : nullptr;
  if (!view) return;
  eng::Ref<StoreProcessingView> ref = view;
  store.GuiShowProcessing = [ref] {
    if (StoreProcessingView* v = ref.Get()) v->ShowProcessing();
  };
  store.GuiHideProcessing = [ref] {
    if (StoreProcessingView* v = ref.Get()) v->HideProcessing();
  };
  store.GuiShowStoreError = [ref] {
    if (StoreProcessingView* v = ref.Get()) v->ShowStoreError();
  };
}

void StoreProcessingView::Describe(eng::TypeBuilder<StoreProcessingView>& t) {
  t.Name("StoreProcessingView").Base<GuiView>();
  t.Field("BackButton", &StoreProcessingView::BackButton);
}

}  // namespace quarn
