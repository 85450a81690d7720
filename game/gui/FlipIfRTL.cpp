/*
 * Keeps the sign of an object's local x scale in step with the reading direction, looking again
 * whenever the version of the texts changes.
 */
#include "game/gui/FlipIfRTL.hpp"

#include "engine/object/SceneObject.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/Localization.hpp"

namespace quarn {

void FlipIfRTL::OnStart() {
  Follow();
}

void FlipIfRTL::OnLateFrame() {
  if (Gui::HasInstance() && Gui::Instance().Texts().Version() != version_) Follow();
}

void FlipIfRTL::Follow() {
  if (!Gui::HasInstance()) return;
  Localization& texts = Gui::Instance().Texts();
  version_ = texts.Version();
  // Negating the scale toggles it, so it may happen only when the direction really differs from
  // the recorded one.
  if (texts.RTL() == flipped_) return;
  flipped_ = texts.RTL();
  eng::Transform& t = Owner().GetTransform();
  eng::Vec3 s = t.LocalScale();
  s.x = -s.x;
  t.SetLocalScale(s);
}

void FlipIfRTL::Describe(eng::TypeBuilder<FlipIfRTL>& t) {
  t.Name("FlipIfRTL").Base<eng::Component>();
}

}  // namespace quarn
