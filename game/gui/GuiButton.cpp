/*
 * Turns the touch and hover callbacks of a button into its look and its actions. A touch sets
 * pressed_ and grabs the button, and its end or cancel clears pressed_ again. The visuals hang
 * under one "Content" child, so pulse, press scale and tilt move that child and leave the button's
 * own transform alone. OnFrame rewrites the scale and, on touch devices, passes a drag on to the
 * enclosing scroll.
 */
#include "game/gui/GuiButton.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/SoundSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Mathx.hpp"
#include "engine/base/Quat.hpp"
#include "engine/base/Tween.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiScroll.hpp"

namespace quarn {

namespace {
constexpr float TiltDegrees = 5;
constexpr float TiltShift = 0.06f;
constexpr float TiltResetSeconds = 0.2f;
float RealNow(const eng::Component& c) {
  return float(c.Owner().GetEngine().RealTime());
}
}  // namespace

void GuiButton::Setup() {
  GuiView::Setup();
  if (Owner().Get<eng::Renderer>()) eng::Log::Error("GuiButton " + Owner().Name() + " has renderer", this);
  CreateContentTransform();
}

void GuiButton::CreateContentTransform() {
  if (content_) return;
  eng::SceneObject& o = Owner();
  if (eng::SceneObject* existing = o.Child("Content")) {
    content_ = existing;
    return;
  }
  // The list is taken before "Content" exists, since the new object becomes a child too and
  // reparenting changes the children being walked. Children with a Sequence stay directly under
  // the button.
  std::vector<eng::SceneObject*> visuals;
  for (eng::SceneObject* child : o.Children())
    if (!child->Dead() && !child->Get<eng::Sequence>()) visuals.push_back(child);
  eng::SceneObject& content = o.GetEngine().CreateObject("Content", &o);
  content.SetLayer(o.Layer());
  content.GetTransform().SetLocal({}, eng::Quat::Identity(), {1, 1, 1});
  for (eng::SceneObject* v : visuals) v->SetParent(&content, true);
  content_ = &content;
}

GuiScroll* GuiButton::Scroll() const {
  return scroll_.Get();
}

void GuiButton::OnStart() {
  GuiView::OnStart();
  FindScroll();
}

void GuiButton::OnParentChanged() {
  GuiView::OnParentChanged();
  FindScroll();
}

// Takes the nearest scroll above the button. Clearing first matters after a move out of a list,
// when the walk finds nothing.
void GuiButton::FindScroll() {
  scroll_ = nullptr;
  for (eng::SceneObject* p = Owner().Parent(); p; p = p->Parent())
    if (GuiScroll* s = p->Get<GuiScroll>()) {
      scroll_ = s;
      return;
    }
}

void GuiButton::OnEnable() {
  Reset();
}

void GuiButton::SetActive(bool active) {
  toggleActive_ = active;
  Reset();
}

// The released look is the last frame of an "Up" sequence or, lacking one, the first frame of
// "Down". An inactive button without inactive sequences falls through to the normal ones.
void GuiButton::Reset() {
  if (HasSequence("LostFocus")) GoToLastFrameSingle("LostFocus");
  if (!toggleActive_) {
    if (HasSequence("UpInactive")) {
      GoToLastFrame("UpInactive");
      return;
    }
    if (HasSequence("DownInactive")) {
      GoToFirstFrame("DownInactive");
      return;
    }
  }
  if (HasSequence("Up"))
    GoToLastFrame("Up");
  else if (HasSequence("Down"))
    GoToFirstFrame("Down");
}

// A derived type counts even with no action set, because it may act through its overrides.
bool GuiButton::TakesFocus() const {
  return Click || Down || Up || &Type() != &eng::TypeOf<GuiButton>();
}

eng::Vec3 GuiButton::ScreenPosition() const {
  if (!Gui::HasInstance() || !Gui::Instance().GuiCamera) return {};
  eng::Vec3 p = Gui::Instance().GuiCamera->WorldToScreenPoint(Owner().GetTransform().Position());
  p.z = 0;
  return p;
}

bool GuiButton::OnTouchBegan(int id, eng::Vec3 position) {
  if (!toggleActive_ && HasSequence("DownInactive"))
    GoToLastFrame("DownInactive");
  else if (HasSequence("Down"))
    GoToLastFrame("Down");
  if (Down) Down();
  if (Gui::HasInstance()) Gui::Instance().GrabTouch(*this, id);
  // Must come before pressed_ is set, as SetFocusRotation ignores calls during a press.
  SetFocusRotation({});
  pressed_ = true;
  ApplyHighlight();
  touchIndex_ = id;
  // Kept relative to the button, so a list moving along with the finger is no drag: finger 300 and
  // button 280 give 20, and so do 310 and 290.
  touchStart_ = position - ScreenPosition();
  if (GuiScroll* s = scroll_.Get(); s && Gui::Touchable()) s->OnTouchBeganInternal(id, position, false);
  return true;
}

bool GuiButton::OnTouchEnded(int, eng::Vec3, bool inside) {
  // A press already cancelled ends here, without Click or Up.
  if (!pressed_) return false;
  if (Gui::Touchable()) ResetHighlight();
  pressed_ = false;
  if (inside) {
    // Reset runs before Click, so a look set by the handler is not overwritten.
    if (ResetOnClick) Reset();
    if (Click) Click();
    if (eng::SoundSource* s = Sound.Get()) s->Play();
  } else {
    // On TV the highlight goes only when the press ends outside; after a click the button keeps
    // it.
    if (Gui::TV()) ResetHighlight();
    Reset();
  }
  if (Up) Up();
  return true;
}

void GuiButton::OnTouchCancel(int) {
  Reset();
  ResetHighlight();
  pressed_ = false;
}

void GuiButton::Press() {
  OnTouchBegan(0, ScreenPosition());
  OnTouchEnded(0, ScreenPosition(), true);
  // OnTouchBegan grabbed touch 0 and OnTouchEnded does not let go of it, so the grab is dropped
  // here.
  if (Gui::HasInstance()) Gui::Instance().ReleaseGrabTouch(0);
}

float GuiButton::FocusScale(float x) const {
  if (Gui::Touchable() || HasSequence("GotFocus")) return 0;
  if (!Gui::HasInstance() || Gui::Instance().FocusView() != this) return 0;
  // s falls from 1 to 0 over 0.3 seconds and blends a swell into a lasting swing. At x = 0 the
  // result is 0.1; from 0.3 on it is 0.02 * cos(7x), a swing of 2 percent about every 0.9 seconds.
  const float s = 1 - std::clamp(x, 0.0f, 0.3f) / 0.3f;
  return eng::Mathx::LerpUnclamped(0.02f * std::cos(7 * x), 0.1f * eng::Tween::QuadEaseInOut(s, 0, 1, 1), s);
}

void GuiButton::OnHoverBegan(eng::Vec3) {
  if (Gui::Touchable()) return;
  if (Gui::HasInstance() && Gui::Instance().CanTouch(*this) && HasSequence("GotFocus")) {
    StopSingle("LostFocus");
    PlaySingle("GotFocus");
  }
  focusStartTime_ = RealNow(*this);
  ApplyHighlight();
}

void GuiButton::OnHoverEnded(eng::Vec3) {
  if (Gui::Touchable()) return;
  if (Gui::HasInstance() && Gui::Instance().CanTouch(*this) && TouchEnabledInHierarchy() &&
      HasSequence("LostFocus")) {
    StopSingle("GotFocus");
    PlaySingle("LostFocus");
  } else if (eng::SceneObject* c = content_.Get()) {
    c->GetTransform().SetLocalScale({1, 1, 1});
  }
  AnimateResetFocusRotation();
  ResetHighlight();
}

void GuiButton::OnFrame() {
  GuiView::OnFrame();
  if (eng::SceneObject* c = content_.Get()) {
    // Pulse and press multiply: a pulse of 0.02 during a press at 1.1 gives 1.02 * 1.1 = 1.122.
    const float s = (1 + FocusScale(RealNow(*this) - focusStartTime_)) * (pressed_ ? PressedScale : 1.0f);
    c->GetTransform().SetLocalScale({s, s, s});
  }
  GuiScroll* scroll = scroll_.Get();
  if (!scroll || !pressed_ || !Gui::Touchable() || !Gui::HasInstance()) return;
  Gui& gui = Gui::Instance();
  const eng::Vec3 now = gui.GetTouchPosition(touchIndex_) - ScreenPosition();
  const eng::Vec3 moved = now - touchStart_;
  // The limit follows screen density: at 320 dpi it is 0.05 * 320 = 16 pixels.
  if (std::sqrt(moved.x * moved.x + moved.y * moved.y) > DragInches * Owner().GetEngine().Dpi()) {
    // Cancel first, then grab; the other way round the list's new grab would be cancelled as well.
    gui.CancelGrabTouches();
    gui.GrabTouch(*scroll, touchIndex_);
  } else {
    scroll->OnTouchMove();
  }
}

// ---------------------------------------------------------------- tilt

void GuiButton::SetFocusRotation(eng::Vec3 rotation) {
  if (pressed_) return;
  // A return animation still running would overwrite the new rotation on its next step.
  if (resetRoutine_.Running()) StopRoutine(resetRoutine_);
  ApplyRotation(rotation);
}

// Rotation and shift go together: r = (1, 0, 0) turns the content 5 degrees about x and moves it
// by -0.06 along world x, converted to the parent's axes.
void GuiButton::ApplyRotation(eng::Vec3 r) {
  focusRotation_ = r;
  eng::SceneObject* c = content_.Get();
  if (!c) return;
  eng::Transform& t = c->GetTransform();
  t.SetLocalRotation(eng::Quat::Euler(TiltDegrees * r.x, -TiltDegrees * r.y, 0));
  const eng::Vec3 world{-TiltShift * r.x, TiltShift * r.y, 0};
  const eng::Transform* parent = t.Parent();
  t.SetLocalPosition(parent ? parent->InverseTransformDirection(world) : world);
}

void GuiButton::AnimateResetFocusRotation() {
  if (focusRotation_ == eng::Vec3{} || resetRoutine_.Running()) return;
  // An inactive button snaps level at once instead of starting a routine.
  if (!Owner().ActiveInTree()) {
    ApplyRotation({});
    return;
  }
  resetRoutine_ = StartRoutine(ResetRotationRoutine());
}

eng::Routine GuiButton::ResetRotationRoutine() {
  const eng::Vec3 from = focusRotation_;
  const float start = RealNow(*this);
  for (float t = 0; t < TiltResetSeconds; t = RealNow(*this) - start) {
    ApplyRotation(from * (1 - eng::Tween::CubicEaseInOut(t, 0, 1, TiltResetSeconds)));
    co_await eng::NextFrame{};
  }
  // The loop stops by time, so its last step can fall short of level; this sets exactly zero.
  ApplyRotation({});
}

void GuiButton::Describe(eng::TypeBuilder<GuiButton>& t) {
  t.Name("GuiButton").Base<GuiView>();
  t.Field("ResetOnClick", &GuiButton::ResetOnClick);
  t.Field("Focusable", &GuiButton::Focusable);
  t.Field("TVInertia", &GuiButton::TVInertia);
  t.Field("PressedScale", &GuiButton::PressedScale);
  t.Field("Sound", &GuiButton::Sound);
  t.Field("Active", &GuiButton::toggleActive_);
}

}  // namespace quarn
