/*
 * Records what an emitter's particles look like at the frames of a sequence and writes one
 * recorded frame back on demand. Resolve picks the emitter, Build steps it through the frames
 * while applying the cues, and Playback builds when the cache is absent or outdated, then copies a
 * frame into the emitter. While the cache plays, the emitter is marked as driven, and Release ends
 * that.
 */
#include "engine/seq/SeqParticleTrack.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/object/SceneObject.hpp"

namespace eng {

namespace {
Vec2 WorldOrigin(const ParticleEmitter& e) {
  const Vec3 p = e.Owner().GetTransform().Position();
  return {p.x, p.y};
}
}  // namespace

void SeqParticleTrack::Resolve(SceneObject& root) {
  SceneObject* o = Target.empty() ? &root : root.Child(Target);
  ParticleEmitter* found = o ? o->Get<ParticleEmitter>() : nullptr;
  // Resolving to the same emitter again keeps the cache, so it need not be simulated anew.
  if (found != emitter_.Get()) Clear();
  emitter_ = found;
}

int SeqParticleTrack::CountAt(int frame) const {
  return frame >= 0 && frame < int(counts_.size()) ? counts_[size_t(frame)] : 0;
}

bool SeqParticleTrack::Build(float frameRate, int length) {
  Clear();
  ParticleEmitter* e = emitter_.Get();
  // Set after Clear, which resets it, and before the checks, so an early return leaves it on and
  // Playback stops trying until the next Clear.
  failed_ = true;
  if (!e || frameRate <= 0 || length < 0 || !e->Prepare()) return false;
  if (size_t(length + 1) * size_t(e->MaxCount()) > MaxCachedParticles) {
    Log::Warning("Particle track " + Target + " would cache more than " + std::to_string(MaxCachedParticles) +
                 " particles; it stays empty");
    return false;
  }
  const bool wasDriven = e->Driven();
  e->SetDriven(true);  // stepped here, frame by frame, not by the particle system
  e->Stop();
  e->Clear();
  capacity_ = e->MaxCount();
  particles_.assign(size_t(length + 1) * size_t(capacity_), Particle{});
  counts_.assign(size_t(length + 1), 0);
  const float dt = 1.0f / frameRate;
  for (int f = 0; f <= length; ++f) {
    // Frame 0 is recorded without a step. Later cues act on the state after the step, so a clear
    // at frame 20 already leaves frame 20 empty.
    if (f > 0) e->Step(dt);
    ApplyCues(f);
    Record(f);
  }
  e->Stop();
  e->Clear();
  e->SetDriven(wasDriven);
  builtRate_ = frameRate;
  builtLength_ = length;
  shown_ = -1;
  failed_ = false;
  return true;
}

void SeqParticleTrack::ApplyCues(int frame) {
  ParticleEmitter& e = *emitter_.Get();
  // All keys are scanned for the frame, so they need no sorting; several on one frame act in list
  // order.
  for (const Key& k : Keys) {
    if (k.frame != frame) continue;
    switch (k.cue) {
      case Cue::Play:
        e.Play();
        break;
      case Cue::Stop:
        e.Stop();
        break;
      case Cue::Clear:
        e.Clear();
        break;
    }
  }
}

void SeqParticleTrack::Record(int frame) {
  const ParticleEmitter& e = *emitter_.Get();
  const Vec2 origin = WorldOrigin(e);
  const std::span<const Particle> live = e.GetParticles();
  const size_t n = std::min(live.size(), size_t(capacity_));
  Particle* out = particles_.data() + size_t(frame) * size_t(capacity_);
  for (size_t i = 0; i < n; ++i) {
    out[i] = live[i];
    // Stored relative to the emitter; Playback passes the emitter's position of that moment along
    // with them.
    out[i].position -= origin;
  }
  counts_[size_t(frame)] = int(n);
}

bool SeqParticleTrack::Clear() {
  particles_.clear();
  counts_.clear();
  builtLength_ = -1;
  shown_ = -1;
  failed_ = false;
  return true;
}

void SeqParticleTrack::Playback(float seconds, float frameRate, int length) {
  ParticleEmitter* e = emitter_.Get();
  if (!e) return;
  if (!Built() || builtRate_ != frameRate || builtLength_ != length) {
    if (failed_ || !Build(frameRate, length)) return;
  }
  // Rounds down: 0.55 s at 30 frames a second is 16.5 and shows frame 16. Times past the end show
  // the last frame.
  const int frame = std::clamp(int(seconds * frameRate), 0, length);
  e->SetDriven(true);
  const size_t at = size_t(frame) * size_t(capacity_);
  e->SetParticles(std::span<const Particle>(particles_.data() + at, size_t(counts_[size_t(frame)])),
                  WorldOrigin(*e));
  shown_ = frame;
}

void SeqParticleTrack::Release() {
  if (ParticleEmitter* e = emitter_.Get()) e->SetDriven(false);
  shown_ = -1;
}

}  // namespace eng
