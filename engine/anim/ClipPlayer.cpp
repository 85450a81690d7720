/*
 * Drives transforms from the curves of an animation clip. Play, Advance and Sample first make sure
 * a clip is bound, then Sample looks up the object behind each curve once and writes one transform
 * axis per curve. Advance keeps the clock and passes Sample a wrapped or clamped time.
 */
#include "engine/anim/ClipPlayer.hpp"

#include <cmath>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"

namespace eng {

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& t) {
  t.Name("ClipPlayer").Base<Component>();
  t.Field("clip", &ClipPlayer::ClipPath);
  t.Field("playOnEnable", &ClipPlayer::PlayOnEnable);
  t.Hidden("codeClip", &ClipPlayer::codeClip_);
}

void ClipPlayer::OnEnable() {
  AnimationSystem::Of(Owner().GetEngine()).Add(*this);

  if (PlayOnEnable) Play();
}

void ClipPlayer::OnDisable() {
  if (auto* system = AnimationSystem::Find(Owner().GetEngine())) system->Remove(*this);
}

// Clearing pathBound_ matters for a null clip: the next EnsureBound then loads ClipPath again
// instead of keeping the old code clip.
void ClipPlayer::SetClip(std::shared_ptr<const AnimClip> clip) {
  codeClip_ = std::move(clip);
  pathBound_ = false;
  playing_ = false;
  time_ = 0;
}

bool ClipPlayer::EnsureBound() {
  if (codeClip_) {
    if (clip_ != codeClip_) {
      clip_ = codeClip_;
      targetsResolved_ = false;
    }
  } else if (!pathBound_ || boundPath_ != ClipPath) {
    // Set before the load, so a path that yields no clip is not tried again on every update, only
    // after ClipPath changes or SetClip runs.
    pathBound_ = true;
    boundPath_ = ClipPath;
    clip_ = ClipPath.empty() ? nullptr : AnimClip::Load(Owner().GetEngine(), ClipPath);
    targetsResolved_ = false;
  }
  return clip_ != nullptr;
}

const AnimClip* ClipPlayer::Clip() {
  EnsureBound();
  return clip_.get();
}

float ClipPlayer::Length() {
  return EnsureBound() ? clip_->Length : 0.0f;
}

void ClipPlayer::Prepare() {
  if (EnsureBound() && !targetsResolved_) ResolveTargets();
}

void ClipPlayer::Play() {
  if (!EnsureBound()) return;
  time_ = 0;
  playing_ = true;
  Sample(0);
}

void ClipPlayer::Stop() {
  playing_ = false;
}

void ClipPlayer::Advance(double dt) {
  if (!playing_ || !EnsureBound()) return;
  time_ += dt;
  double length = clip_->Length;
  if (!clip_->Loop && time_ >= length) {
    time_ = length;
    playing_ = false;
  }
  // time_ itself keeps growing in a loop; only the sampled time wraps, so 4.5 s into a 2 s clip
  // samples 0.5. The length test keeps fmod from dividing by zero.
  Sample(float(clip_->Loop && length > 0 ? std::fmod(time_, length) : time_));
}

void ClipPlayer::ResolveTargets() {
  targets_.clear();
  for (const ClipCurve& c : clip_->Curves) {
    SceneObject* target = c.Path.empty() ? &Owner() : Owner().Child(c.Path);
    // A child that is not found still takes a slot, because Sample pairs targets_[i] with
    // Curves[i].
    targets_.emplace_back(target);
  }
  targetsResolved_ = true;
}

void ClipPlayer::Sample(float t) {
  if (!EnsureBound()) return;
  if (!targetsResolved_) ResolveTargets();
  for (size_t i = 0; i < clip_->Curves.size(); ++i) {
    SceneObject* target = targets_[i].Get();
    if (!target) continue;
    const ClipCurve& c = clip_->Curves[i];
    float value = c.Values.Evaluate(t);
    Transform& tr = target->GetTransform();
    // Properties come in threes, x, y, z for position, rotation, then scale: 7 gives group 2 and
    // axis 1, the y scale. Each case reads the whole vector back first, so axes without a curve
    // keep their value.
    int axis = int(c.Property) % 3;
    switch (int(c.Property) / 3) {
      case 0: {
        Vec3 p = tr.LocalPosition();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
        tr.SetLocalPosition(p);
        break;
      }
      case 1: {
        Vec3 e = tr.LocalRotation().EulerAngles();
        (axis == 0 ? e.x : axis == 1 ? e.y : e.z) = value;
        tr.SetLocalRotation(Quat::Euler(e.x, e.y, e.z));
        break;
      }
      default: {
        Vec3 s = tr.LocalScale();
        (axis == 0 ? s.x : axis == 1 ? s.y : s.z) = value;
        tr.SetLocalScale(s);
        break;
      }
    }
  }
}

}  // namespace eng
