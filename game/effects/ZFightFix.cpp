/*
 * Nudges an object's local z once at start by a random offset.
 */
#include "game/effects/ZFightFix.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"

namespace quarn {

void ZFightFix::OnStart() {
  eng::Transform& t = Owner().GetTransform();
  eng::Vec3 p = t.LocalPosition();
  // A Range of 0.1 gives offsets from -0.05 to 0.05, centred on the placed depth.
  p.z += Owner().GetEngine().SharedRandom().Range(-Range / 2, Range / 2);
  t.SetLocalPosition(p);
}

void ZFightFix::Describe(eng::TypeBuilder<ZFightFix>& t) {
  t.Name("ZFightFix").Base<eng::Component>();
  t.Field("Range", &ZFightFix::Range);
}

}  // namespace quarn
