/*
 * Holds the placement of one scene object and answers in local or world terms. World reads go
 * through Refresh, which fills the cache when it is stale, and changes go through MarkDirty. The
 * upward link is stored here while the downward links are the owner's children, so both must
 * describe the same hierarchy.
 */
#pragma once
#include <vector>

#include "engine/base/Quat.hpp"
#include "engine/base/Vec.hpp"

namespace eng {

class SceneObject;

// Local placement of a scene object relative to its parent, with a lazily computed world cache.
// World = parent.position + parent.rotation * (parent.scale (x) local.position); no shear.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& Owner() const { return owner_; }
  Transform* Parent() const { return parent_; }

  Vec3 LocalPosition() const { return localPos_; }
  Quat LocalRotation() const { return localRot_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  void SetLocal(Vec3 p, Quat r, Vec3 s);

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetPositionAndRotation(Vec3 p, Quat r);
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Leaves scale out, so a unit direction keeps its length.
  Vec3 TransformDirection(Vec3 localDir) const { return Rotation() * localDir; }
  Vec3 InverseTransformDirection(Vec3 worldDir) const { return Rotation().Inverse() * worldDir; }
  Vec3 TransformVector(Vec3 local) const;  // scale and rotation, no translation
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

 private:
  friend class SceneObject;
  friend class Engine;
  void MarkDirty();
  // Clears the flag first so that MarkDirty cannot return early and does visit the children, even
  // if this transform was already stale.
  void MarkDirtyForced() {
    dirty_ = false;
    MarkDirty();
  }
  void Refresh() const;

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  Vec3 localPos_{};
  Quat localRot_{};
  Vec3 localScale_{1, 1, 1};
  // Starts true so the first world read computes the cache; mutable because const getters fill it.
  mutable bool dirty_ = true;
  mutable Vec3 worldPos_{};
  mutable Quat worldRot_{};
  mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace eng
