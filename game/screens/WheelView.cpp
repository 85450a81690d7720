/*
 * Runs the wheel from a single angle, wheelAngle_, which PlaceSlots turns into slot positions; the
 * wheel object itself is not rotated. ShowAnimated resets everything to rest and offers the spin
 * button. StartSpin launches SpinRoutine, which takes the total turn from spin_, moves the slots
 * at each fixed step, then reveals and grants the prize. defaultButton_ follows these stages, from
 * spin button to null to restart button, and decides what the back key presses.
 */
#include "game/screens/WheelView.hpp"

#include <cmath>
#include <vector>

#include "engine/audio/SoundSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameVars.hpp"
#include "game/core/Music.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ShopPalette.hpp"

namespace quarn {

using P = ShopPalette;

namespace {
constexpr eng::Rgba Backdrop{34, 40, 74, 255};
constexpr eng::Rgba Rim{230, 184, 92, 255};
constexpr eng::Rgba SlotChicken{250, 238, 210, 255};
constexpr eng::Rgba SlotPowerUp{120, 170, 230, 255};
constexpr eng::Rgba Glow{255, 226, 110, 255};
constexpr float Pi = 3.14159265f;
}  // namespace

void WheelView::Setup() {
  FindSounds();
  if (!built_) Build();
  GuiView::Setup();
}

void WheelView::FindSounds() {
  std::vector<eng::SoundSource*> sources;
  for (auto& c : Owner().Components())
    if (auto* s = dynamic_cast<eng::SoundSource*>(c.get()); s && !c->Dead()) sources.push_back(s);
  // A reference that was set beforehand is kept. With a single source Spin stays empty, which is
  // why the sounds are checked for null before use.
  if (!Loop.WasSet() && !sources.empty()) Loop = sources[0];
  if (!Spin.WasSet() && sources.size() > 1) Spin = sources[1];
}

void WheelView::Build() {
  built_ = true;
  // The member was initialised with the default speed and time, so it is rebuilt from the current
  // fields. With 200 and 8 the wheel makes 200 x 8 / 360 = 4.44, rounded to 4 whole turns, plus
  // the angle to the slot.
  spin_ = WheelSpin(StartSpeed, SpinTime);
  eng::SceneObject& o = Owner();
  ScreenBuilder::Panel(o, "Backdrop", {0, 0, 3}, {8.6f, 15}, Backdrop);
  ScreenBuilder::Text(o, "Title", {0, 6.3f, 0}, "ItemFortuneName", 0.8f, P::White, 8);
  eng::SceneObject& wheel = ScreenBuilder::Object(o, "Wheel", WheelCentre);
  wheel_ = &wheel;
  ScreenBuilder::Panel(wheel, "Rim", {0, 0, 2}, {6.6f, 6.6f}, Rim);
  ScreenBuilder::Panel(wheel, "Hub", {0, 0, 1}, {1.1f, 1.1f}, Backdrop);
  for (int i = 0; i < WheelSpin::SlotCount; ++i) {
    const std::string prize(WheelSpin::Prizes[size_t(i)]);
    const bool egg = prize == "Chicken";
    eng::SceneObject& slot = ScreenBuilder::Object(wheel, "Slot" + std::to_string(i), {0, 0, 0});
    // The glow lies behind the plate (z 0.6 against 0.5) and is 0.2 larger each way, so it shows
    // as a 0.1 border around the winning slot.
    eng::SceneObject& glow = ScreenBuilder::Object(slot, "On", {0, 0, 0.6f});
    ScreenBuilder::Panel(glow, "Glow", {0, 0, 0}, {1.95f, 1.55f}, Glow);
    highlights_[size_t(i)] = &glow;
    ScreenBuilder::Panel(slot, "Plate", {0, 0, 0.5f}, {1.75f, 1.35f}, egg ? SlotChicken : SlotPowerUp);
    if (egg)
      ScreenBuilder::Icon(slot, "GlyphChicken", {0, 0, 0}, 0.95f);
    else
      ScreenBuilder::Text(slot, "Name", {0, 0, 0}, "Item" + prize + "Name", 0.3f, P::White, 1.6f);
    slots_[size_t(i)] = &slot;
  }
  // The pointer above the wheel marks the winning slot.
  ScreenBuilder::Panel(o, "Pointer", {WheelCentre.x, WheelCentre.y + 3.55f, -0.5f}, {0.5f, 0.8f}, Glow);
  title_ = &ScreenBuilder::Text(o, "PrizeTitle", {0, -2.75f, 0}, "ItemChickenName", 0.62f, Glow, 8);
  description_ = &ScreenBuilder::Text(o, "PrizeDescription", {0, -3.75f, 0}, "ItemChickenDescription", 0.38f,
                                      P::White, 7.6f);
  spinButton_ = &ScreenBuilder::Button(o, "SpinButton", {0, -5.7f, -1}, {5, 1.4f}, "UI.Spin", P::Green);
  // The restart button takes the same spot as the spin button, so this group is only switched on
  // after the spin button is gone.
  eng::SceneObject& buttons = ScreenBuilder::Object(o, "Buttons", {0, 0, 0});
  buttons_ = &buttons;
  restartButton_ =
      &ScreenBuilder::Button(buttons, "RestartButton", {0, -5.7f, -1}, {5, 1.4f}, "UI.PlayNow", P::Blue);
  spinButton_->Click = [this] { StartSpin(); };
  restartButton_->Click = [this] {
    HideAnimated();
    if (Game::HasInstance()) Game::Instance().StartRun();  // no second run once one has started
  };
  PlaceSlots();
}

void WheelView::PlaceSlots() {
  for (int i = 0; i < WheelSpin::SlotCount; ++i) {
    eng::SceneObject* slot = slots_[size_t(i)].Get();
    if (!slot) continue;
    // Slot i sits 45 x i degrees counter-clockwise from the top; the plates stay upright to be read.
    const float a = (WheelSpin::MarkerAngle(i, wheelAngle_)) * Pi / 180.0f;
    // The sine is negated because counter-clockwise from the top leads to the left: at rest slot 2
    // has a = 90 degrees and lands at (-2.35, 0).
    slot->GetTransform().SetLocalPosition({-std::sin(a) * Radius, std::cos(a) * Radius, 0});
  }
}

void WheelView::ShowAnimated() {
  GuiView::ShowAnimated();
  SaveGame& save = SaveGame::Instance();
  save.SetNextLuckyTime(eng::Engine::Current().WallClock().Now() + GameVars::LuckyTimeCooldown);
  // Saved at once, before any spin, so closing the game now does not bring the free spin back.
  save.Save(false);
  // A spin left over from an earlier showing has to stop before the reset, or it would go on
  // moving the slots and grant its prize.
  if (spinRoutine_.Running()) StopRoutine(spinRoutine_);
  spinning_ = false;
  wheelAngle_ = 0;
  PlaceSlots();
  for (auto& h : highlights_)
    if (eng::SceneObject* g = h.Get()) g->SetActive(false);
  if (eng::SceneObject* b = buttons_.Get()) b->SetActive(false);
  spinButton_->Owner().SetActive(true);
  title_->Owner().SetActive(false);
  description_->Owner().SetActive(false);
  defaultButton_ = spinButton_;
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(spinButton_.Get(), false);
  if (eng::SoundSource* loop = Loop.Get()) loop->Play();
}

void WheelView::Hide() {
  GuiView::Hide();
  for (eng::SoundSource* s : {Loop.Get(), Spin.Get()})
    if (s) s->Stop();
}

void WheelView::StartSpin() {
  // Guards against a second routine, which would fight over the angle and grant another prize.
  if (spinning_) return;
  defaultButton_ = nullptr;
  spinButton_->Owner().SetActive(false);
  spinning_ = true;
  spinRoutine_ = StartRoutine(SpinRoutine());
}

eng::Routine WheelView::SpinRoutine() {
  eng::Engine& engine = eng::Engine::Current();
  const double start = engine.FixedTime();
  const float startAngle = wheelAngle_;
  if (Game::HasInstance()) Game::Instance().ResetFadeTime();
  eng::Random& random = engine.SharedRandom();
  // Seeds the shared generator, so later draws by its other users continue from this seed too.
  // Going through 64 bits lets a count above 2^31 milliseconds, about 25 days, wrap instead of
  // overflowing in the conversion from double.
  random.Seed(int32_t(int64_t(engine.RealTime() * 1000.0)));
  spin_.Start(random, startAngle);
  if (eng::SoundSource* loop = Loop.Get()) loop->Stop();
  if (eng::SoundSource* sound = Spin.Get()) sound->Play();
  // Elapsed time is the distance from the start on the fixed clock, not a sum of steps, so no
  // rounding error builds up. The turn slows towards the end: at 4 of 8 seconds u is -0.5 and
  // 0.875 of the turn is already done.
  for (float elapsed = 0; !spin_.Done(elapsed); elapsed = float(engine.FixedTime() - start)) {
    wheelAngle_ = startAngle - spin_.TurnAt(elapsed);  // clockwise
    PlaceSlots();
    co_await eng::FixedStep{};
  }
  // The loop ends before drawing the final position, so the exact target is set here. From rest,
  // slot 2 turns 90 + 4 x 360 = 1530 degrees, and its marker comes to -1530 + 90 = -1440, which is
  // the top.
  wheelAngle_ = startAngle - spin_.Target();
  PlaceSlots();
  spinning_ = false;
  if (eng::SoundSource* sound = Spin.Get()) sound->Stop();
  const std::string prize(spin_.Prize());
  title_->SetLocalizedKey("Item" + prize + "Name");
  description_->SetLocalizedKey("Item" + prize + "Description");
  title_->Owner().SetActive(true);
  description_->Owner().SetActive(true);
  if (eng::SceneObject* g = highlights_[size_t(spin_.Slot())].Get()) g->SetActive(true);
  // This also starts the run, so the restart button offered next mainly closes the wheel.
  GrantPrize();
  defaultButton_ = restartButton_;
  buttons_->SetActive(true);
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(restartButton_.Get(), false);
}

void WheelView::GrantPrize() {
  if (!Game::HasInstance()) return;
  Game& game = Game::Instance();
  const std::string prize(spin_.Prize());
  if (prize == "Chicken") {
    game.ActivateChicken();
  } else if (ItemDef* item = game.GetItem(prize); item && game.Digger.Get()) {
    item->Activate(*game.Digger.Get());
  } else {
    eng::Log::Error("Can't find template for " + prize, this);
  }
  game.StartRun();
}

bool WheelView::OnMenuButton() {
  GuiButton* b = defaultButton_.Get();
  // With nothing to press the answer is Visible(): the key is taken during the spin and the outro,
  // and passed on when the wheel is closed.
  if (!Visible() || Hiding() || !b || !b->Click) return Visible();
  b->Press();
  return true;
}

// The tower's music makes way while the wheel is up; a pause behind the loading view is no pause.
void WheelView::OnStart() {
  GuiView::OnStart();
  Music* music = eng::Engine::Current().FindFirstLive<Music>();
  if (!music) return;
  // The music keeps the query, so it holds a Ref rather than this; once the view is gone the query
  // answers false.
  eng::Ref<WheelView> self(this);
  music->SetViewQueries([self] { return self.Get() && self->Visible(); },
                        [] {
                          // Looked up at each query, so a loading view registered later is still
                          // found.
                          GuiView* loading = Gui::HasInstance() ? Gui::Views().Get("LoadingView") : nullptr;
                          return loading && loading->Visible();
                        });
}

void WheelView::Describe(eng::TypeBuilder<WheelView>& t) {
  t.Name("WheelView").Base<GuiView>();
  // Build copies both values into spin_ once, so a change after that has no effect on the spins.
  t.Field("StartSpeed", &WheelView::StartSpeed);
  t.Field("SpinTime", &WheelView::SpinTime);
}

}  // namespace quarn
