/*
 * Checks the platform once at start and switches the object off if its flag is clear. Nothing here
 * switches it on again, and later flag changes have no effect.
 */
#include "game/effects/PlatformEnable.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"

namespace quarn {

bool PlatformEnable::Keeps(eng::TargetOs os) const {
  switch (os) {
    case eng::TargetOs::Android:
    case eng::TargetOs::AndroidTv:
      return Android;
    case eng::TargetOs::Ios:
      return iOS;
    case eng::TargetOs::Web:
      return Web;
    case eng::TargetOs::AppleTv:
      return AppleTV;
    case eng::TargetOs::Desktop:
      return true;
  }
  // Reached only by a value outside the listed platforms, which keeps the object like the desktop
  // does.
  return true;
}

void PlatformEnable::OnStart() {
  if (!Keeps(Owner().GetEngine().Config().profile.os)) Owner().SetActive(false);
}

void PlatformEnable::Describe(eng::TypeBuilder<PlatformEnable>& t) {
  t.Name("PlatformEnable").Base<eng::Component>();
  t.Field("Android", &PlatformEnable::Android)
      .Field("iOS", &PlatformEnable::iOS)
      .Field("Web", &PlatformEnable::Web)
      .Field("AppleTV", &PlatformEnable::AppleTV);
}

}  // namespace quarn
