/*
 * Scales and shifts the parent view so that a reference rectangle fits the GUI camera. The start
 * and any change of screen size lead to ApplyWithBounds, which drops repeats, records the box and
 * queues the layout on the Gui. Layout then works from the recorded box, not from the live
 * transform.
 */
#include "game/gui/BoundingBox.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

eng::Aabb BoundingBox::Bounds() const {
  const eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 s = t.LocalScale();
  return eng::Aabb::FromCenterSize(t.Position(), {s.x, s.y, 0});
}

void BoundingBox::OnStart() {
  Apply();
}

void BoundingBox::OnFrame() {
  const eng::Engine& e = Owner().GetEngine();
  if (e.ScreenWidth() != width_ || e.ScreenHeight() != height_) Apply();
}

void BoundingBox::Apply() {
  ApplyWithBounds(Bounds());
}

void BoundingBox::ApplyWithBounds(const eng::Aabb& box) {
  const eng::Engine& e = Owner().GetEngine();
  if (e.ScreenWidth() == width_ && e.ScreenHeight() == height_ && box.min == appliedBounds_.min &&
      box.max == appliedBounds_.max)
    return;
  // Recorded before the check below, so a disabled box or an absent Gui also counts as applied and
  // is not tried again until the size or the box changes.
  appliedBounds_ = box;
  width_ = e.ScreenWidth();
  height_ = e.ScreenHeight();
  if (DisableAlignment || !Gui::HasInstance()) return;
  // The action may run frames later, so it holds a Ref and looks the object up again instead of
  // capturing this.
  eng::Ref<BoundingBox> self = this;
  Gui::Instance().RunOnReady([self] {
    if (BoundingBox* b = self.Get()) b->Layout();
  });
}

void BoundingBox::Layout() {
  eng::SceneObject* parent = Owner().Parent();
  GuiView* view = parent ? parent->Get<GuiView>() : nullptr;
  const eng::Camera* camera = Gui::HasInstance() ? Gui::Instance().GuiCamera.Get() : nullptr;
  if (!view || !camera) return;
  ++layouts_;
  const eng::Aabb& r = appliedBounds_;
  float aspect = camera->Aspect();
  float cw = 2 * camera->OrthographicSize * aspect, ch = 2 * camera->OrthographicSize;
  eng::Vec3 cc = camera->Owner().GetTransform().Position();
  if (Gui::AndroidTV()) {  // the TV's safe area
    cw *= 0.9f;
    ch *= 0.9f;
  }
  const float rw = r.Size().x, rh = r.Size().y;
  float dx = cc.x - r.Center().x, dy = cc.y - r.Center().y, o = 1;
  // Height limits the fit, and extra is half the spare width. With aspect 2, a 4 by 4 rectangle
  // and a camera 10 high, o is 2.5 and extra is 2.5 * (8 - 4) * 0.5 = 5: the camera is 20 wide,
  // the scaled rectangle 10.
  if (aspect > rw / rh) {
    o = ch / rh;
    const float extra = o * (aspect * rh - rw) * 0.5f;
    if (Alignment == HAlign::Right) dx += extra;
    if (Alignment == HAlign::Left) dx -= extra;
  } else {
    // Width limits the fit, and extra is half the spare height.
    o = cw / rw;
    const float extra = o * (rw / aspect - rh) * 0.5f;
    if (VerticalAlignment == VAlign::Top) dy += extra;
    if (VerticalAlignment == VAlign::Bottom) dy -= extra;
  }
  eng::Transform& vt = view->Owner().GetTransform();
  const eng::Vec3 p = vt.Position();
  // x and y are shifted from where the view stands, but z is replaced: a higher ZIndex gives a
  // smaller z, which Gui's hit test prefers.
  vt.SetPosition({p.x + dx, p.y + dy, -float(view->ZIndex)});
  vt.SetLocalScale({o, o, o});
}

void BoundingBox::Describe(eng::TypeBuilder<BoundingBox>& t) {
  t.Name("BoundingBox").Base<eng::Component>();
  t.Field("DisableAlignment", &BoundingBox::DisableAlignment);
  t.Field("Alignment", &BoundingBox::Alignment);
  t.Field("VerticalAlignment", &BoundingBox::VerticalAlignment);
}

}  // namespace quarn

const std::vector<std::pair<std::string, quarn::BoundingBox::HAlign>>*
eng::EnumNames<quarn::BoundingBox::HAlign>::Get() {
  using E = quarn::BoundingBox::HAlign;
  static const std::vector<std::pair<std::string, E>> names = {
      {"Left", E::Left}, {"Center", E::Center}, {"Right", E::Right}};
  return &names;
}

const std::vector<std::pair<std::string, quarn::BoundingBox::VAlign>>*
eng::EnumNames<quarn::BoundingBox::VAlign>::Get() {
  using E = quarn::BoundingBox::VAlign;
  // Center is 0 here but 1 in HAlign, so the numbers of the two enums are not interchangeable.
  static const std::vector<std::pair<std::string, E>> names = {
      {"Center", E::Center}, {"Top", E::Top}, {"Bottom", E::Bottom}};
  return &names;
}
