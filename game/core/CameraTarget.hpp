#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class Collider;
}

namespace quarn {

class GameCamera;

// A trigger box that frames an area while the heroine is inside it.
class CameraTarget : public eng::ComponentOf<CameraTarget> {
 public:
  eng::Ref<eng::Collider> Frame;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  static void Describe(eng::TypeBuilder<CameraTarget>& t);

 private:
  GameCamera* CameraFollowing(const eng::Collider& other) const;
};

}  // namespace quarn
