/*
 * Each frame projects a world point through the world camera into viewport coordinates and back
 * out through the GUI camera, then moves its object there. With either camera missing the object
 * stays where it is.
 */
#include "game/gui/GuiTrack.hpp"

#include "engine/render/Camera.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"
#include "game/gui/Gui.hpp"

namespace quarn {

eng::Vec3 GuiTrack::Target() const {
  eng::Vec3 here = Owner().GetTransform().Position();
  const eng::Camera* world = TrackCamera.Get();
  if (!world && Game::HasInstance())
    if (const GameCamera* gc = Game::Instance().GameCamera.Get()) world = gc->Camera.Get();
  const eng::Camera* gui = Gui::HasInstance() ? Gui::Instance().GuiCamera.Get() : nullptr;
  if (!world || !gui) return here;
  eng::Vec3 viewport = world->WorldToViewportPoint(Point);
  // The point's own distance from the world camera is replaced by a fixed one, and only x and y of
  // the result are used.
  viewport.z = 10;
  const eng::Vec3 p = gui->ViewportToWorldPoint(viewport);
  return {p.x, p.y, here.z};
}

void GuiTrack::JumpToTarget() {
  if (const eng::SceneObject* t = TrackTransform.Get()) Point = t->GetTransform().Position();
  Owner().GetTransform().SetPosition(Target());
}

void GuiTrack::OnFrame() {
  // The zero point without a transform counts as nothing to track.
  if (Point == eng::Vec3{} && !TrackTransform) return;
  JumpToTarget();
}

void GuiTrack::Describe(eng::TypeBuilder<GuiTrack>& t) {
  t.Name("GuiTrack").Base<eng::Component>();
  t.Field("Point", &GuiTrack::Point);
  t.Field("TrackTransform", &GuiTrack::TrackTransform);
  t.Field("TrackCamera", &GuiTrack::TrackCamera);
}

}  // namespace quarn
