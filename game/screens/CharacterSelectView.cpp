/*
 * Lays the character cards out in a scrolling grid, answers taps on them, and zooms and slides the
 * whole grid when another screen borrows a card. Setup builds the objects once. FirstFrame then
 * binds the back button, records the grid's resting place and drops cards with no character behind
 * them; the entry points that need this call it themselves, and it runs only once. Move and
 * MoveAnimated share CalculateMove, and the two reset methods bring the grid back. A single
 * handle, move_, holds the running motion, so each of these stops the old one before acting.
 */
#include "game/screens/CharacterSelectView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Mathx.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/AudioSourceController.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameInput.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiScroll.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/CharacterBuyView.hpp"
#include "game/screens/CharacterPortrait.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ShopPalette.hpp"

namespace quarn {

using P = ShopPalette;

namespace {
constexpr eng::Rgba Backdrop{30, 36, 66, 255};
// The steps exceed the 2.5 x 3.3 card by 0.35 across and 0.85 down; the larger gap makes room for
// the name plate, which hangs about 0.36 below the card.
constexpr float ColumnStep = 2.85f, RowStep = 4.15f, TopRow = 3.35f;
constexpr eng::Vec2 Window{8.8f, 11.6f};
// Used for both position and scale: MoveRoutine snaps to its goal once neither is further off than
// this.
constexpr float Settled = 0.01f;

float Distance(eng::Vec3 a, eng::Vec3 b) {
  const eng::Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void SetInput(bool enabled) {
  if (GameInput::HasInstance()) GameInput::Instance().SetEnabled(enabled);
}
}  // namespace

void CharacterSelectView::Setup() {
  // A Loop assigned beforehand wins over the one on the view's own object.
  if (!Loop.WasSet()) Loop = Owner().Get<AudioSourceController>();
  if (!built_) Build();
  GuiView::Setup();
}

void CharacterSelectView::Build() {
  built_ = true;
  eng::SceneObject& o = Owner();
  ScreenBuilder::Panel(o, "Backdrop", {0, 0, 3}, {9.2f, 16.2f}, Backdrop);
  ScreenBuilder::Text(o, "Title", {0, 7.0f, 0}, "UI.Characters", 0.75f, P::White, 8.4f);
  eng::SceneObject& window = eng::Engine::Current().CreateObject("GuiScroll", &o);
  window.SetLayer(Gui::kGuiLayer);
  window.GetTransform().SetLocalPosition({0, 0.15f, 0});
  window.Add<eng::BoxCollider2D>().Size = Window;
  eng::SceneObject& content = ScreenBuilder::Object(window, "CharactersParent", {0, 0, 0});
  CharactersParent = &content;
  auto& scroll = window.Add<GuiScroll>();
  scroll.Content = &content;
  scroll.Horizontal = false;
  // Rounds up, so ten pictures in three columns make four rows. The content is then 3.35 + 2.3 + 3
  // * 4.15 + 4.0 = 22.1 high; a short or empty list falls back to the window's height.
  const int rows = (int(Pictures.size()) + Columns - 1) / Columns;
  scroll.ContentSize = {Window.x, std::max(Window.y, TopRow + 2.3f + float(rows - 1) * RowStep + 4.0f)};
  Scroll = &scroll;
  eng::Engine& engine = eng::Engine::Current();
  for (size_t i = 0; i < Pictures.size(); ++i) {
    const int column = int(i) % Columns, row = int(i) / Columns;
    // Subtracting 1 centres three columns at -2.85, 0 and 2.85, so it depends on Columns being 3.
    // Index 4 lands in column 1, row 1, at x 0 and y -0.8.
    const eng::Vec3 at{(float(column) - 1) * ColumnStep, TopRow - float(row) * RowStep, 0};
    CharacterSelectItem& item = CharacterSelectItem::Build(content, Pictures[i], at);
    if (Characters::HasInstance())
      if (const Character* c = Characters::Instance().ByName(Pictures[i]); c && item.Animator)
        item.Animator->TakeLookFrom(engine.Assets().Data(c->Scene));
    items_.push_back(&item);
  }
  // A child of the view and not of the scrolled content, so it stays in place while the grid
  // scrolls.
  BackButton = &ScreenBuilder::Button(o, "BackButton", {0, -6.75f, -1}, {3.6f, 1.1f}, "UI.Back", P::Purple);
}

void CharacterSelectView::OnStart() {
  GuiView::OnStart();
  FirstFrame();
}

void CharacterSelectView::FirstFrame() {
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  if (GuiButton* back = BackButton.Get()) back->Click = [this] { HideAnimated(); };
  if (eng::SceneObject* grid = CharactersParent.Get()) {
    // ResetMove returns to these values, so they have to be read before the grid is first moved.
    // previousPosition_ gets a start value as well, for a ResetMoveAnimated with no move before
    // it.
    originalLocalPosition_ = grid->GetTransform().LocalPosition();
    originalLocalScale_ = grid->GetTransform().LocalScale();
    previousPosition_ = grid->GetTransform().Position();
  }
  // A picture of a character the game does not have stays a locked placeholder that cannot be tapped.
  for (auto& ref : items_) {
    CharacterSelectItem* item = ref.Get();
    // With no Characters instance no name can be found, and every card becomes a placeholder.
    if (!item || (Characters::HasInstance() && Characters::Instance().ByName(item->CharacterName()))) {
      if (item) item->Setup();
      continue;
    }
    // Switching off all but States takes the button and its portrait away, while the frame panel
    // survives because it sits on the card's own object.
    for (eng::SceneObject* child : item->Owner().Children()) child->SetActive(child->Name() == "States");
    item->ApplyFrame(CharacterSelectItem::State::Locked, Materials());
    eng::Engine::Current().Destroy(*item);
    // Only cleared here and erased after the loop, since erasing now would upset the iteration.
    ref = nullptr;
  }
  std::erase_if(items_, [](const eng::Ref<CharacterSelectItem>& r) { return !r.Get(); });
}

CharacterSelectItem* CharacterSelectView::GetCharacterSelectItem(const std::string& name) {
  // Callers may ask before OnStart has run; this makes sure they get a card that has been through
  // Setup and never a placeholder.
  FirstFrame();
  for (auto& ref : items_)
    if (CharacterSelectItem* item = ref.Get(); item && item->CharacterName() == name) return item;
  return nullptr;
}

void CharacterSelectView::ShowAnimated() {
  FirstFrame();
  GuiView::ShowAnimated();
  SetLoopVolume(1);
  SetInput(false);
  GuiButton* first = nullptr;
  for (auto& ref : items_) {
    CharacterSelectItem* item = ref.Get();
    if (!item || !item->Owner().ActiveInTree()) continue;
    // Read from the save on every showing, so a character bought or rescued since then gets her
    // new frame.
    item->SetupFrame(Materials());
    const std::string name = item->CharacterName();
    if (GuiButton* b = item->SelectButton.Get()) {
      b->Click = [this, name] { Select(name); };
      b->Down = [item] { item->ChangePose(); };
      if (!first) first = b;
    }
  }
  // Focus goes to the first active card that has a button.
  if (first && Gui::HasInstance()) Gui::Instance().UpdateFocus(first, false);
  // A borrowing screen may have left the grid zoomed or shifted.
  ResetMove();
}

void CharacterSelectView::Select(const std::string& name) {
  // An owned character closes the grid and is loaded. Otherwise the grid stays up, because the buy
  // screen borrows the card from it.
  if (SaveGame::Instance().CharacterOwned(name)) {
    HideAnimated();
    if (Game::HasInstance()) Game::Instance().LoadCharacter(name);
    return;
  }
  if (auto* buy = Gui::HasInstance() ? Gui::Views().Get<CharacterBuyView>("CharacterBuy") : nullptr)
    buy->ShowAnimated(name);
}

void CharacterSelectView::HideAnimated() {
  // A second press during the closing animation would otherwise start it again and queue another
  // focus change.
  if (!Visible() || Hiding()) return;
  GuiView::HideAnimated();
  SetLoopVolume(0);
  if (!Gui::HasInstance()) return;
  // The start view is looked up when the callback runs, not now, so it captures nothing. If the
  // view or an active button is missing, the focus is left as it is.
  Gui::Instance().RunOnReady([] {
    GuiView* start = Gui::Views().Get("StartView");
    eng::SceneObject* b =
        start ? start->Owner().FindInTree("CharactersButton", eng::IncludeInactive::No) : nullptr;
    if (GuiButton* button = b ? b->Get<GuiButton>() : nullptr) Gui::Instance().UpdateFocus(button, false);
  });
}

void CharacterSelectView::SetLoopVolume(float target) {
  if (AudioSourceController* loop = Loop.Get()) loop->TargetVolume = target;
}

void CharacterSelectView::Hide() {
  GuiView::Hide();
  // The try screen hides the grid without the animation; the tune must not outlive it.
  SetLoopVolume(0);
  // Counterpart of the SetInput(false) in ShowAnimated; HideAnimated does not call it directly.
  SetInput(true);
}

bool CharacterSelectView::HandlesMenuButton() {
  GuiButton* back = BackButton.Get();
  // Lend switches the back button off, so a lent grid does not claim the menu button.
  return Visible() && back && back->Owner().ActiveInTree();
}

bool CharacterSelectView::OnMenuButton() {
  if (!HandlesMenuButton()) return false;
  BackButton->Press();
  return true;
}

// ---------------------------------------------------------------- borrowing the grid

void CharacterSelectView::CalculateMove(eng::SceneObject& source, eng::SceneObject& target,
                                        eng::Vec3& position, eng::Vec3& scale) {
  eng::Transform& grid = CharactersParent->GetTransform();
  const eng::Vec3 p = grid.Position();
  // Taken anew at each move, and includes any scrolling, so ResetMoveAnimated returns to the row
  // the player was looking at.
  previousPosition_ = p;
  const eng::BoxCollider2D* sc = source.Get<eng::BoxCollider2D>();
  const eng::BoxCollider2D* tc = target.Get<eng::BoxCollider2D>();
  float s = 1;
  if (sc && tc && sc->Size.x > 0 && sc->Size.y > 0) {
    const eng::Vec3 ss = source.GetTransform().LossyScale(), ts = target.GetTransform().LossyScale();
    // The smaller ratio makes the whole card fit: 2.5 x 3.3 into a 5 x 5 slot gives 2.0 and about
    // 1.52, so 1.52 is used. Without two usable boxes the scale stays 1. The result multiplies the
    // original scale, so the grid is expected to be at that scale when measured.
    s = std::min((ts.x * tc->Size.x) / (ss.x * sc->Size.x), (ts.y * tc->Size.y) / (ss.y * sc->Size.y));
  }
  scale = {originalLocalScale_.x * s, originalLocalScale_.y * s, originalLocalScale_.z};
  const eng::Vec3 saved = grid.LocalScale();
  // Scaling the grid shifts its cards: one 2 from the origin sits 3 away at 1.5. The offset is
  // therefore measured with the new scale in place, and the old one is put back for MoveRoutine to
  // animate from.
  grid.SetLocalScale(scale);
  position = p + (target.GetTransform().Position() - source.GetTransform().Position());
  // Slides within the grid's own plane, whatever the slot's depth.
  position.z = p.z;
  grid.SetLocalScale(saved);
}

void CharacterSelectView::Move(eng::SceneObject& source, eng::SceneObject& target) {
  if (!CharactersParent) return;
  if (move_.Running()) StopRoutine(move_);
  eng::Vec3 position, scale;
  CalculateMove(source, target, position, scale);
  CharactersParent->GetTransform().SetLocalScale(scale);
  CharactersParent->GetTransform().SetPosition(position);
}

void CharacterSelectView::MoveAnimated(eng::SceneObject& source, eng::SceneObject& target) {
  if (!CharactersParent) return;
  if (move_.Running()) StopRoutine(move_);
  eng::Vec3 position, scale;
  CalculateMove(source, target, position, scale);
  move_ = StartRoutine(MoveRoutine(position, scale));
}

void CharacterSelectView::ResetMoveAnimated() {
  if (!CharactersParent) return;
  if (move_.Running()) StopRoutine(move_);
  // Unlike ResetMove, this goes to the place before the last move and not to the top of the grid.
  move_ = StartRoutine(MoveRoutine(previousPosition_, originalLocalScale_));
}

void CharacterSelectView::ResetMove() {
  if (move_.Running()) StopRoutine(move_);
  if (eng::SceneObject* grid = CharactersParent.Get()) {
    grid->GetTransform().SetLocalPosition(originalLocalPosition_);
    grid->GetTransform().SetLocalScale(originalLocalScale_);
  }
  if (GuiScroll* scroll = Scroll.Get()) scroll->ResetContentOrigin();
}

eng::Routine CharacterSelectView::MoveRoutine(eng::Vec3 position, eng::Vec3 scale) {
  eng::Transform& grid = CharactersParent->GetTransform();
  // Speed left over from a stopped move would otherwise carry into this one.
  velocity_ = scaleVelocity_ = {};
  const float infinite = std::numeric_limits<float>::infinity();
  while (Distance(grid.Position(), position) > Settled || Distance(grid.LocalScale(), scale) > Settled) {
    // Real time, so the motion does not depend on the game's clock.
    const float dt = float(eng::Engine::Current().RealDelta());
    grid.SetPosition(eng::Mathx::DampTowards(grid.Position(), position, velocity_, smoothTime, infinite, dt));
    grid.SetLocalScale(
        eng::Mathx::DampTowards(grid.LocalScale(), scale, scaleVelocity_, smoothTime, infinite, dt));
    co_await eng::NextFrame{};
  }
  grid.SetPosition(position);
  grid.SetLocalScale(scale);
}

void CharacterSelectView::Lend() {
  if (GuiButton* back = BackButton.Get()) back->Owner().SetActive(false);
  if (eng::SceneObject* title = Owner().Child("Title")) title->SetActive(false);
  if (GuiScroll* scroll = Scroll.Get()) {
    // A list still scrolling would pull the card off its slot.
    scroll->Stop();
    scroll->SetTouchEnabled(false);
  }
}

// Restores the controls only; the grid itself is moved back by ResetMove or ResetMoveAnimated.
void CharacterSelectView::GiveBack() {
  // A hidden grid gets its parts back when it is shown next.
  if (GuiButton* back = BackButton.Get()) back->Owner().SetActive(Visible());
  if (eng::SceneObject* title = Owner().Child("Title")) title->SetActive(Visible());
  if (GuiScroll* scroll = Scroll.Get()) scroll->SetTouchEnabled(true);
}

void CharacterSelectView::MoveOnto(CharacterSelectItem& item, eng::SceneObject& slot, bool animated) {
  // The button's object carries the box that CalculateMove measures; Build puts none on the card
  // itself.
  eng::SceneObject* picture = item.SelectButton ? &item.SelectButton->Owner() : &item.Owner();
  if (animated)
    MoveAnimated(*picture, slot);
  else
    Move(*picture, slot);
  Lend();
}

void CharacterSelectView::Describe(eng::TypeBuilder<CharacterSelectView>& t) {
  t.Name("CharacterSelectView").Base<GuiView>();
  // The Scroll member is registered under the name GuiScroll.
  t.Field("BackButton", &CharacterSelectView::BackButton)
      .Field("GuiScroll", &CharacterSelectView::Scroll)
      .Field("CharactersParent", &CharacterSelectView::CharactersParent)
      .Field("Pictures", &CharacterSelectView::Pictures)
      .Field("smoothTime", &CharacterSelectView::smoothTime)
      .Field("Loop", &CharacterSelectView::Loop);
}

}  // namespace quarn
