/*
 * Each frame OnFrame asks FindTarget for an Aim, damps the position and orthographic size towards
 * it and adds the shake offset last. The damped path is kept in unshakedPosition_, apart from the
 * transform, so a shake never feeds back into the smoothing. Focus uses the same Aim but jumps to
 * it and clears the speeds. FindTarget starts from unshakedPosition_, so that field must hold the
 * camera's position before either of them runs.
 */
#include "game/core/GameCamera.hpp"

#include <algorithm>

#include "engine/base/Mathx.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"

namespace quarn {

// Falls back to the screen's ratio while no camera is resolved; a height of 0 is raised to 1 to
// avoid dividing by zero.
float GameCamera::Aspect() const {
  const eng::Camera* cam = Camera.Get();
  if (cam) return cam->Aspect();
  const eng::Engine& e = Owner().GetEngine();
  return float(e.ScreenWidth()) / float(std::max(1, e.ScreenHeight()));
}

float GameCamera::ActualSize() const {
  const float aspect = Aspect();
  // DefaultSize * aspect is the half-width that DefaultSize would show. With the default values at
  // aspect 0.5 that is 4, below 4.8, so the size becomes 4.8 / 0.5 = 9.6; at aspect 0.75 it is 6
  // and the size stays 8.
  return DefaultSize * aspect > MinWidthSize ? DefaultSize : MinWidthSize / aspect;
}

GameCamera::Aim GameCamera::FindTarget(const eng::SceneObject* target) const {
  // Only x and y are replaced below, so z keeps the camera's depth. A frame wins over the target,
  // and with neither the aim is the present position.
  Aim aim{unshakedPosition_, ActualSize()};
  if (const eng::Collider* frame = TargetFrame.Get()) {
    const eng::Aabb bounds = frame->WorldBounds();
    const eng::Vec3 center = bounds.Center(), extents = bounds.Extents();
    aim.position.x = center.x;
    aim.position.y = center.y;
    aim.size = std::max(extents.x / Aspect(), extents.y);  // the whole frame in view
  } else if (target) {
    const float y = target->GetTransform().Position().y;
    aim.position.x = 0;
    // With the default values the offset grows from 0 at y = 0 to -12 at y = -20 and stays there.
    // At y = -10 it is -6, so the camera aims at -16.
    aim.position.y = y + eng::Mathx::Lerp(StartOffset, Offset, eng::Mathx::Clamp01(-y / MaxOffsetPosition));
  }
  return aim;
}

void GameCamera::Focus() {
  const eng::SceneObject* target = Target.Get();
  if (!target && !TargetFrame) return;
  shakeMultiplier_ = 0;
  // A snap ends any smoothing in flight: left-over speed would carry the camera off the snapped aim.
  velocity_ = {};
  sizeVelocity_ = 0;
  const Aim aim = FindTarget(target);
  Owner().GetTransform().SetPosition(aim.position);
  unshakedPosition_ = aim.position;
  if (eng::Camera* cam = ResolveCamera()) cam->OrthographicSize = aim.size;
}

void GameCamera::Shake(float multiplier) {
  // The multiplier stays in force until the next Shake or Focus; OnFrame scales the local position
  // of ShakeReference by it.
  shakeMultiplier_ = multiplier;
  if (eng::Component* clip = ShakeAnimation.Get()) clip->Call("Play");
}

bool GameCamera::IsTarget(const eng::SceneObject& object) const {
  const eng::SceneObject* target = Target.Get();
  // Climbs from the object to its root; without a target the loop ends at once and the answer is
  // false.
  for (const eng::SceneObject* o = &object; target && o; o = o->Parent())
    if (o == target) return true;
  return false;
}

eng::Camera* GameCamera::ResolveCamera() {
  if (!Camera) Camera = Owner().GetInChildren<eng::Camera>(eng::IncludeInactive::No);
  return Camera.Get();
}

// Also at creation, so a snap before the first frame keeps the camera's depth.
void GameCamera::OnCreate() {
  unshakedPosition_ = Owner().GetTransform().Position();
}

void GameCamera::OnStart() {
  ResolveCamera();
  unshakedPosition_ = Owner().GetTransform().Position();
}

void GameCamera::OnFrame() {
  eng::Camera* cam = Camera.Get();
  // The query is tested first because calling an empty std::function throws. This runs before the
  // target check, so the camera is switched even with nothing to follow.
  if (cam) cam->SetEnabled(!(fullscreenView_ && fullscreenView_()));
  const eng::SceneObject* target = Target.Get();
  // Without a target the camera stays put even if a frame is set; Focus can aim at a frame alone.
  if (!target) return;
  const Aim aim = FindTarget(target);
  const float dt = eng::Time::Delta();
  // velocity_ carries the speed from one frame to the next, and Stable reads it to tell whether
  // the camera has settled.
  unshakedPosition_ =
      eng::Mathx::DampTowards(unshakedPosition_, aim.position, velocity_, SmoothTime, MaxSpeed, dt);
  const eng::SceneObject* shake = ShakeReference.Get();
  const eng::Vec3 shakeOffset =
      shake ? shake->GetTransform().LocalPosition() * shakeMultiplier_ : eng::Vec3{};
  Owner().GetTransform().SetPosition(unshakedPosition_ + shakeOffset);
  if (cam)
    cam->OrthographicSize =
        eng::Mathx::DampTowards(cam->OrthographicSize, aim.size, sizeVelocity_, SmoothTime, MaxSpeed, dt);
}

void GameCamera::Describe(eng::TypeBuilder<GameCamera>& t) {
  t.Name("GameCamera").Base<eng::Component>();
  t.Field("Camera", &GameCamera::Camera);
  t.Field("SmoothTime", &GameCamera::SmoothTime);
  t.Field("MaxSpeed", &GameCamera::MaxSpeed);
  t.Field("StartOffset", &GameCamera::StartOffset);
  t.Field("Offset", &GameCamera::Offset);
  t.Field("MaxOffsetPosition", &GameCamera::MaxOffsetPosition);
  t.Field("TargetFrame", &GameCamera::TargetFrame);
  t.Field("ScreenFlash", &GameCamera::ScreenFlash);
  t.Field("DefaultSize", &GameCamera::DefaultSize);
  t.Field("MinWidthSize", &GameCamera::MinWidthSize);
  t.Field("ShakeAnimation", &GameCamera::ShakeAnimation);
  t.Field("ShakeReference", &GameCamera::ShakeReference);
  t.Runtime("Target", &GameCamera::Target);
  t.Runtime("velocity", &GameCamera::velocity_);
  t.Runtime("sizeVelocity", &GameCamera::sizeVelocity_);
  t.Runtime("shakeMultiplier", &GameCamera::shakeMultiplier_);
  t.Runtime("unshakedPosition", &GameCamera::unshakedPosition_);
}

}  // namespace quarn
