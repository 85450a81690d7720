/*
 * Keeps a list of enabled cameras per engine and turns a camera's fields, its object's transform
 * and the screen size into pixel rects, point conversions, visibility tests and view records.
 * World and viewport conversions go through a CameraMath that Math() builds afresh on each call,
 * so a changed field counts from the next call with nothing to invalidate. OnEnable and OnDisable
 * maintain the list, AllCameras sorts it in place, and RenderAll walks it.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/render/CameraMath.hpp"

namespace eng {
namespace {

// The enabled cameras of one engine.
struct CameraList {
  explicit CameraList(Engine&) { cameras.reserve(16); }
  std::vector<Camera*> cameras;
};

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Name("Camera").Base<Component>();
  t.Field("orthographicSize", &Camera::OrthographicSize);
  t.Field("depth", &Camera::Depth);
  t.Field("nearClip", &Camera::NearClip);
  t.Field("farClip", &Camera::FarClip);
  t.Field("cullingMask", &Camera::CullingMask);
  t.Field("rectPosition", &Camera::RectPosition);
  t.Field("rectSize", &Camera::RectSize);
}

// A set aspect wins until ResetAspect. Otherwise a 540 x 960 rect gives 0.5625, and one without
// height gives 1 instead of dividing by zero.
float Camera::Aspect() const {
  if (aspectSet_) return aspect_;
  PixelRect r = GetPixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
  aspect_ = aspect;
  aspectSet_ = true;
}

PixelRect Camera::GetPixelRect() const {
  const Engine& e = Owner().GetEngine();
  float w = static_cast<float>(e.ScreenWidth()), h = static_cast<float>(e.ScreenHeight());
  return {RectPosition.x * w, RectPosition.y * h, RectSize.x * w, RectSize.y * h};
}

CameraMath Camera::Math() const {
  CameraMath m;
  const Transform& tr = Owner().GetTransform();
  m.SetPosition(tr.Position());
  m.SetRotation(tr.Rotation());
  m.SetOrthographicSize(OrthographicSize);
  m.SetClipPlanes(NearClip, FarClip);
  PixelRect r = GetPixelRect();
  m.SetPixelRect({r.x, r.y, r.width, r.height});
  m.SetAspect(Aspect());
  return m;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const { return Math().ViewportToWorld(viewport); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return Math().WorldToViewport(world); }

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  PixelRect r = GetPixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  PixelRect r = GetPixelRect();
  // An axis of zero size maps to the middle, 0.5, to avoid the division. Otherwise pixel 200 in a
  // rect starting at 100 and 400 wide gives 0.25.
  auto frac = [](float v, float origin, float size) { return size == 0 ? 0.5f : (v - origin) / size; };
  return {frac(screen.x, r.x, r.width), frac(screen.y, r.y, r.height), screen.z};
}

// The view is orthographic, so the direction is the same for every viewport point and only the
// origin moves across the near plane.
Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  CameraMath m = Math();
  return {m.ViewportToWorld(Vec3(viewport, NearClip)), m.Forward()};
}

OrthoView Camera::DrawView() const {
  OrthoView v;
  Vec3 p = Owner().GetTransform().Position();
  v.position = {p.x, p.y};
  v.orthoSize = OrthographicSize;
  v.aspect = Aspect();
  PixelRect r = GetPixelRect();
  v.viewportX = static_cast<int>(r.x);
  v.viewportY = static_cast<int>(r.y);
  // At least one pixel each way, because OrthoView divides by the height when it has to derive its
  // aspect.
  v.viewportWidth = std::max(1, static_cast<int>(r.width));
  v.viewportHeight = std::max(1, static_cast<int>(r.height));
  // Clamps before the cast, since converting an out-of-range float is undefined; adding 0.5 rounds
  // to nearest, so 0.5 becomes 128.
  auto byte = [](float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
  v.clearColor = {byte(ClearColor.x), byte(ClearColor.y), byte(ClearColor.z), byte(ClearColor.w)};
  return v;
}

// Brings the box into camera space, where the view volume is axis-aligned and centred on the z
// axis, so one box overlap test is enough.
bool Camera::InView(const Aabb& bounds) const {
  CameraMath m = Math();
  Quat toLocal = m.Rotation().Inverse();
  Aabb local = Aabb::Around(toLocal * (bounds.Center() - m.Position()), toLocal, Vec3::One(), {}, bounds.Size());
  float halfWidth = m.HalfWidth(), halfHeight = m.OrthographicSize();
  Aabb view{{-halfWidth, -halfHeight, NearClip}, {halfWidth, halfHeight, FarClip}};
  return local.Overlaps(view);
}

const std::vector<Camera*>& Camera::AllCameras(Engine& engine) {
  std::vector<Camera*>& list = EngineLocal<CameraList>::Of(engine).cameras;
  // Depths are plain fields and may change at any time, so the order is settled when asked.
  std::sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) {
    // std::sort is not stable, so the id settles ties: depths 0, 0, -1 with ids 4, 2, 9 come out
    // as 9, 2, 4.
    return a->Depth != b->Depth ? a->Depth < b->Depth : a->InstanceId() < b->InstanceId();
  });
  return list;
}

void Camera::RenderAll(Engine& engine, const std::function<void(Camera&)>& draw) {
  const std::vector<Camera*>& list = AllCameras(engine);
  // Walks by index and rereads the size, because a handler that enables a camera appends to this
  // same vector and may reallocate it.
  for (size_t i = 0; i < list.size(); ++i) {
    Camera& cam = *list[i];
    cam.PreCull.Raise(cam);
    if (draw) draw(cam);
    cam.PostRender.Raise(cam);
  }
}

// Appends without looking for a duplicate: a second call with no OnDisable between would draw the
// camera twice.
void Camera::OnEnable() {
  EngineLocal<CameraList>::Of(Owner().GetEngine()).cameras.push_back(this);
}

// Uses Find, which may give null, in which case there is nothing to remove.
void Camera::OnDisable() {
  if (CameraList* list = EngineLocal<CameraList>::Find(Owner().GetEngine())) std::erase(list->cameras, this);
}

}  // namespace eng
