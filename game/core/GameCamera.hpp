#pragma once
#include <functional>

#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"

namespace eng {
class Camera;
class Collider;
}  // namespace eng

namespace quarn {

// The one orthographic game camera. It keeps the heroine centred on the tower (x = 0), looks further
// ahead below her the deeper she is, widens its view on narrow screens and frames a fixed area while
// she stands in one. Position and size move smoothly; a shake is layered on top of the smoothing.
class GameCamera : public eng::ComponentOf<GameCamera> {
 public:
  eng::Ref<eng::Camera> Camera;  // the first camera among the children unless set
  float SmoothTime = 0.5f;
  float MaxSpeed = 10;
  float StartOffset = 0;
  float Offset = -12;
  float MaxOffsetPosition = 20;
  eng::Ref<eng::Collider> TargetFrame;
  eng::Ref<eng::Component> ScreenFlash;     // played through its "Play" method
  float DefaultSize = 8;                    // preferred half-height
  float MinWidthSize = 4.8f;                // minimum visible half-width
  eng::Ref<eng::Component> ShakeAnimation;  // played through its "Play" method; animates ShakeReference
  eng::Ref<eng::SceneObject> ShakeReference;
  // The object followed down the tower: the heroine.
  eng::Ref<eng::SceneObject> Target;

  // Whether a full-screen view covers the game; the camera is off meanwhile.
  void SetFullscreenViewQuery(std::function<bool()> query) { fullscreenView_ = std::move(query); }

  // Snaps to the target at once: nothing when there is neither a target nor a frame.
  void Focus();
  void Shake(float multiplier);
  bool Stable() const { return velocity_.Length() < 1.0f; }
  // True for the target's own object and anything below it (its colliders).
  bool IsTarget(const eng::SceneObject& object) const;

  struct Aim {
    eng::Vec3 position;
    float size;
  };
  Aim FindTarget(const eng::SceneObject* target) const;
  float ActualSize() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  static void Describe(eng::TypeBuilder<GameCamera>& t);

 private:
  eng::Camera* ResolveCamera();
  float Aspect() const;

  std::function<bool()> fullscreenView_;
  eng::Vec3 velocity_;
  float sizeVelocity_ = 0;
  float shakeMultiplier_ = 0;
  eng::Vec3 unshakedPosition_;
};

}  // namespace quarn
