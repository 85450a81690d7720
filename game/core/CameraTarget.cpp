#include "game/core/CameraTarget.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GameCamera.hpp"

namespace quarn {

GameCamera* CameraTarget::CameraFollowing(const eng::Collider& other) const {
  // Until the game controller hands its camera out, the live game camera is found by search.
  GameCamera* camera = Owner().GetEngine().FindFirstLive<GameCamera>();
  return camera && camera->IsTarget(other.Owner()) ? camera : nullptr;
}

void CameraTarget::OnTriggerEnter(eng::Collider& other) {
  if (GameCamera* camera = CameraFollowing(other)) camera->TargetFrame = Frame;
}

void CameraTarget::OnTriggerExit(eng::Collider& other) {
  if (GameCamera* camera = CameraFollowing(other)) camera->TargetFrame = nullptr;
}

void CameraTarget::Describe(eng::TypeBuilder<CameraTarget>& t) {
  t.Name("CameraTarget").Base<eng::Component>();
  t.Field("Frame", &CameraTarget::Frame);
}

}  // namespace quarn
