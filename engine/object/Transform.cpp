/*
 * Keeps the local placement as the source of truth and derives the world placement on demand.
 * Local setters store their values and pass staleness down through the owner's children; world
 * reads climb to the nearest clean ancestor and recompute from there down. World setters convert
 * into the parent's space and end in the local setters.
 */
#include "engine/object/Transform.hpp"

#include "engine/object/SceneObject.hpp"

namespace eng {
namespace {
// A flattened axis inverts to 0 instead of infinity: scale (2, 0, 4) gives (0.5, 0, 0.25).
Vec3 SafeInverse(Vec3 s) {
  auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

void Transform::MarkDirty() {
  // A clean transform always has clean ancestors, so a dirty one already has dirty descendants.
  if (dirty_) return;
  dirty_ = true;
  for (SceneObject* child : owner_.Children()) child->GetTransform().MarkDirty();
}

void Transform::Refresh() const {
  if (!dirty_) return;
  if (parent_) {
    // The parent goes first, so a transform never becomes clean under a stale ancestor, which
    // MarkDirty relies on. Under an unrotated parent at x = 10 with scale 2, local x = 3 lands at
    // 10 + 2 * 3 = 16.
    parent_->Refresh();
    worldRot_ = parent_->worldRot_ * localRot_;
    worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    worldPos_ = parent_->worldPos_ + parent_->worldRot_ * Vec3::Scale(parent_->worldScale_, localPos_);
  } else {
    worldRot_ = localRot_;
    worldScale_ = localScale_;
    worldPos_ = localPos_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPos_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quat r) {
  localRot_ = r;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocal(Vec3 p, Quat r, Vec3 s) {
  localPos_ = p;
  localRot_ = r;
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::Position() const {
  Refresh();
  return worldPos_;
}
Quat Transform::Rotation() const {
  Refresh();
  return worldRot_;
}
Vec3 Transform::LossyScale() const {
  Refresh();
  return worldScale_;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat r) {
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * r : r);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
  SetPosition(p);
  SetRotation(r);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Refresh();
  return worldPos_ + worldRot_ * Vec3::Scale(worldScale_, local);
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Refresh();
  return Vec3::Scale(SafeInverse(worldScale_), worldRot_.Inverse() * (world - worldPos_));
}

Vec3 Transform::TransformVector(Vec3 local) const {
  Refresh();
  return worldRot_ * Vec3::Scale(worldScale_, local);
}

}  // namespace eng
