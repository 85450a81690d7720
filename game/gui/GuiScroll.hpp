#pragma once
#include "engine/object/Ref.hpp"
#include "game/core/VelocityTracker.hpp"
#include "game/gui/GuiView.hpp"

namespace eng {
class BoxCollider2D;
}

namespace quarn {

// A window onto a content object that a finger drags: elastic resistance beyond the ends, coasting
// with the finger's velocity after release, a spring back when left beyond an end. It also scrolls by
// itself to bring a focused view into sight. Buttons inside forward drags and hand their touch over.
class GuiScroll : public eng::ComponentOf<GuiScroll, GuiView> {
 public:
  eng::Ref<eng::SceneObject> Content;
  eng::Vec3 TargetOffset;
  eng::Vec2 ContentSize;
  float MaxOffset = 50;
  float BounceTime = 0.6f;
  float Deacceleration = 50;
  float DragDelay = 0.07f;
  float OverScrollAccelMultiplier = 2.5f;
  float InertiaStopSpeed = 0.01f;
  bool Horizontal = true;
  bool Vertical = true;
  eng::Ref<eng::BoxCollider2D> OverrideBoxCollider;

  eng::Vec3 Offset() const { return offset_; }
  void SetOffset(eng::Vec3 offset);
  eng::Vec3 ClampedOffset() const { return ClampOffset(offset_); }
  bool Coasting() const { return coasting_.Running(); }

  // The window in the parent's space: centre and size.
  eng::Vec2 WindowSize() const;
  eng::Vec2 ContentExtent() const;
  float ZScale() const;
  float TrackerScale() const;

  eng::Vec3 ClampOffset(eng::Vec3 value) const;
  float Elastic(float value, float clamped, float delta) const;

  bool OnTouchBegan(int id, eng::Vec3 position) override;
  void OnTouchBeganInternal(int id, eng::Vec3 position, bool grab);
  void OnTouchMove();
  bool OnTouchEnded(int id, eng::Vec3 position, bool inside) override;

  void ScrollToView(GuiView& view);
  void ScrollToBottom();
  void Stop();
  void ResetContentOrigin();
  void UpdateContentPosition();

  void OnStart() override;
  void OnFrame() override;

  static void Describe(eng::TypeBuilder<GuiScroll>& t);

 private:
  eng::BoxCollider2D* Window() const;
  eng::Routine Coast();
  float Real() const;

  bool started_ = false;
  eng::Vec3 contentOrigin_;
  eng::Vec3 offset_;
  eng::Vec3 offsetVelocity_;
  eng::Vec3 previousPosition_;
  int touchIndex_ = 0;
  float touchBegan_ = 0;
  VelocityTracker tracker_;
  eng::Vec3 vel_;
  eng::RoutineHandle coasting_;
};

}  // namespace quarn
