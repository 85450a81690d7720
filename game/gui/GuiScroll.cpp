/*
 * Scrolls a content object by an offset from its starting local position. OnFrame first feeds a
 * grabbed touch to OnTouchMove, then eases offset_ towards TargetOffset. Dragging and coasting
 * write both values together, so the easing is left for targets set by ScrollToView,
 * ScrollToBottom or outside code. A release hands the tracked velocity to the Coast routine, which
 * slows each enabled axis and springs it back if it is beyond its end. UpdateContentPosition
 * carries the result to the content, and does nothing until OnStart has recorded the origin.
 */
#include "game/gui/GuiScroll.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Mathx.hpp"
#include "engine/base/Tween.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/gui/Gui.hpp"

namespace quarn {

namespace {
float& Axis(eng::Vec3& v, int a) {
  return a == 0 ? v.x : v.y;
}
float AxisOf(const eng::Vec3& v, int a) {
  return a == 0 ? v.x : v.y;
}
}  // namespace

float GuiScroll::Real() const {
  return float(Owner().GetEngine().RealTime());
}

eng::BoxCollider2D* GuiScroll::Window() const {
  if (eng::BoxCollider2D* o = OverrideBoxCollider.Get()) return o;
  return Collider2D();
}

eng::Vec2 GuiScroll::WindowSize() const {
  const eng::BoxCollider2D* c = Window();
  return c ? c->Size : eng::Vec2{};
}

eng::Vec2 GuiScroll::ContentExtent() const {
  return ContentSize;
}

float GuiScroll::ZScale() const {
  // World units per screen pixel: an orthographic size of 5 over 1000 pixels gives 0.01.
  if (!Gui::HasInstance() || !Gui::Instance().GuiCamera) return 1;
  const eng::Camera& c = *Gui::Instance().GuiCamera;
  return 2 * c.OrthographicSize / std::max(1.0f, c.GetPixelRect().height);
}

float GuiScroll::TrackerScale() const {
  const float sx = Owner().GetTransform().LossyScale().x;
  // Dividing by the object's scale gives local units, with a zero scale replaced by 1. The extra
  // 1.1 makes the release velocity a tenth faster than the drag.
  return ZScale() / (sx != 0 ? sx : 1) * 1.1f;
}

void GuiScroll::SetOffset(eng::Vec3 offset) {
  // Both are set, or OnFrame would ease straight back to the old target.
  offset_ = offset;
  TargetOffset = offset;
}

eng::Vec3 GuiScroll::ClampOffset(eng::Vec3 o) const {
  const eng::Vec2 content = ContentExtent(), window = WindowSize();
  // Content 10 wide in a window of 4 allows x from -6 to 0, and y likewise runs from 0 to 6.
  // Content smaller than the window is held at 0.
  if (Horizontal) o.x = std::clamp(o.x, -std::max(0.0f, content.x - window.x), 0.0f);
  if (Vertical) o.y = std::clamp(o.y, 0.0f, std::max(0.0f, content.y - window.y));
  return o;
}

float GuiScroll::Elastic(float v, float c, float d) const {
  if (v == c) return v + d;
  const bool outwards = (v - c > 0) == (d > 0) && d != 0;
  if (!outwards) return v + d;
  // Outward drags weaken along a cosine: with MaxOffset 50, being 25 beyond the end passes half
  // the movement and 50 or more passes none.
  const float beyond = std::min(std::abs(v - c) / MaxOffset, 1.0f);
  return v + d * std::max(0.0f, (std::cos(beyond * std::numbers::pi_v<float>) + 1) / 2);
}

bool GuiScroll::OnTouchBegan(int id, eng::Vec3 position) {
  OnTouchBeganInternal(id, position, true);
  return true;
}

void GuiScroll::OnTouchBeganInternal(int id, eng::Vec3 position, bool grab) {
  previousPosition_ = position;
  touchIndex_ = id;
  touchBegan_ = Real();
  if (grab && Gui::HasInstance()) Gui::Instance().GrabTouch(*this, id);
  tracker_.Reset();
  tracker_.AddPoint({position.x * TrackerScale(), position.y * TrackerScale()}, Real());
}

void GuiScroll::OnTouchMove() {
  if (!Gui::HasInstance()) return;
  const eng::Vec3 p = Gui::Instance().GetTouchPosition(touchIndex_);
  tracker_.AddPoint({p.x * TrackerScale(), p.y * TrackerScale()}, Real());
  if (Real() - touchBegan_ > DragDelay) {
    Stop();
  } else if (coasting_.Running()) {
    // A short touch during a coast leaves the content alone. Following the finger meanwhile avoids
    // a jump once the delay is over and the drag takes hold.
    previousPosition_ = p;
    return;
  }
  const float sx = Owner().GetTransform().LossyScale().x;
  eng::Vec3 d = (p - previousPosition_) * (ZScale() / (sx != 0 ? sx : 1));
  if (!Horizontal) d.x = 0;
  if (!Vertical) d.y = 0;
  d.z = 0;
  const eng::Vec3 c = ClampOffset(offset_);
  offset_ = {Elastic(offset_.x, c.x, d.x), Elastic(offset_.y, c.y, d.y), offset_.z};
  TargetOffset = offset_;
  UpdateContentPosition();
  previousPosition_ = p;
}

bool GuiScroll::OnTouchEnded(int, eng::Vec3, bool) {
  const eng::Vec2 v = tracker_.ComputeCurrentVelocity(1);
  vel_ = {v.x, v.y, 0};
  // The old routine has to end first, or two would move the same offset.
  Stop();
  coasting_ = StartRoutine(Coast());
  return true;
}

eng::Routine GuiScroll::Coast() {
  struct AxisState {
    bool active = false, started = false, bouncing = false, done = false;
    float s = 1, k = 0, bounceStart = 0, bounceFrom = 0;
  };
  AxisState axes[2];
  axes[0].active = Horizontal;
  axes[1].active = Vertical;
  for (;;) {
    bool allDone = true;
    for (int a = 0; a < 2; ++a) {
      AxisState& st = axes[a];
      if (!st.active || st.done) continue;
      // A disabled or finished axis does not get here, so the routine ends once both are settled.
      allDone = false;
      const float clamped = AxisOf(ClampOffset(offset_), a);
      const bool beyond = AxisOf(offset_, a) != clamped;
      if (!st.started) {
        st.started = true;
        st.s = AxisOf(vel_, a) >= 0 ? 1.0f : -1.0f;
        // Deceleration opposes the motion: with Deacceleration 50, a velocity of -20 gives s = -1
        // and k = +50, and velocity times s counts down from 20.
        st.k = -st.s * Deacceleration;
        if (beyond && AxisOf(vel_, a) * st.s <= InertiaStopSpeed) Axis(vel_, a) = 0;
      }
      if (!st.bouncing && AxisOf(vel_, a) * st.s > InertiaStopSpeed) {
        // Applied again on each frame spent beyond the end, so 50 becomes 125, then 312.5, and the
        // overshoot dies quickly.
        if (beyond) st.k *= OverScrollAccelMultiplier;
        Axis(offset_, a) += AxisOf(vel_, a) * float(Owner().GetEngine().FixedDelta());
        Axis(TargetOffset, a) = AxisOf(offset_, a);
        UpdateContentPosition();
        Axis(vel_, a) += st.k * float(Owner().GetEngine().RealDelta());
        continue;
      }
      Axis(vel_, a) = 0;
      if (!st.bouncing) {
        if (!beyond) {
          st.done = true;
          continue;
        }
        st.bouncing = true;
        st.bounceStart = Real();
        st.bounceFrom = AxisOf(offset_, a);
      }
      const float t = std::min(1.0f, (Real() - st.bounceStart) / BounceTime);
      const float end = clamped;
      Axis(offset_, a) = eng::Mathx::LerpUnclamped(st.bounceFrom, end, eng::Tween::CircEaseInOut(t, 0, 1, 1));
      if (t >= 1) {
        Axis(offset_, a) = end;
        st.done = true;
      }
      Axis(TargetOffset, a) = AxisOf(offset_, a);
      UpdateContentPosition();
    }
    if (allDone) break;
    co_await eng::NextFrame{};
  }
}

void GuiScroll::Stop() {
  if (coasting_.Running()) StopRoutine(coasting_);
  coasting_ = {};
}

void GuiScroll::ScrollToView(GuiView& view) {
  const eng::Aabb list = ColliderBounds(), v = view.ColliderBounds();
  float change = 0;
  // Raising the offset moves the content up. A view top at 8 over a list top at 5 gives -5, which
  // leaves the view 2 below the edge.
  if (v.max.y > list.max.y)
    change = list.max.y - v.max.y - 2;
  else if (v.min.y < list.min.y)
    change = list.min.y - v.min.y + 2;
  const float sy = Owner().GetTransform().LossyScale().y;
  // Counted from the current offset, so a view already in sight cancels an easing under way.
  TargetOffset = offset_ + eng::Vec3{0, change / (sy != 0 ? sy : 1), 0};
}

void GuiScroll::ScrollToBottom() {
  TargetOffset = {0, ContentExtent().y - WindowSize().y, 0};
}

void GuiScroll::ResetContentOrigin() {
  // The current position becomes the new zero, so calling this while scrolled keeps the content
  // where it is and shifts its range.
  if (eng::SceneObject* c = Content.Get()) contentOrigin_ = c->GetTransform().LocalPosition();
  offset_ = TargetOffset = {};
}

void GuiScroll::UpdateContentPosition() {
  if (!started_) return;
  if (eng::SceneObject* c = Content.Get()) c->GetTransform().SetLocalPosition(contentOrigin_ + offset_);
}

void GuiScroll::OnStart() {
  GuiView::OnStart();
  if (!Content)
    for (eng::SceneObject* child : Owner().Children())
      if (!child->Dead() && !child->Get<eng::Sequence>()) {
        Content = child;
        break;
      }
  // Clears offsets set before the start, and must precede the first position update, which needs
  // the origin.
  ResetContentOrigin();
  started_ = true;
  UpdateContentPosition();
}

void GuiScroll::OnFrame() {
  GuiView::OnFrame();
  if (Gui::HasInstance() && Gui::Touchable() && Gui::Instance().IsGrabbing(*this)) OnTouchMove();
  if (TargetOffset != offset_) {
    const eng::Vec3 d = TargetOffset - offset_;
    // Damping slows down near the target, so the last 0.05 is jumped to finish the move.
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.05f)
      offset_ = TargetOffset;
    else
      offset_ = eng::Mathx::DampTowards(offset_, TargetOffset, offsetVelocity_, 0.2f,
                                        std::numeric_limits<float>::infinity(),
                                        float(Owner().GetEngine().RealDelta()));
    UpdateContentPosition();
  }
}

void GuiScroll::Describe(eng::TypeBuilder<GuiScroll>& t) {
  t.Name("GuiScroll").Base<GuiView>();
  t.Field("Content", &GuiScroll::Content);
  t.Field("ContentSize", &GuiScroll::ContentSize);
  t.Field("MaxOffset", &GuiScroll::MaxOffset);
  t.Field("BounceTime", &GuiScroll::BounceTime);
  t.Field("Deacceleration", &GuiScroll::Deacceleration);
  t.Field("DragDelay", &GuiScroll::DragDelay);
  t.Field("OverScrollAccelMultiplier", &GuiScroll::OverScrollAccelMultiplier);
  t.Field("InertiaStopSpeed", &GuiScroll::InertiaStopSpeed);
  t.Field("Horizontal", &GuiScroll::Horizontal);
  t.Field("Vertical", &GuiScroll::Vertical);
  t.Field("OverrideBoxCollider", &GuiScroll::OverrideBoxCollider);
}

}  // namespace quarn
