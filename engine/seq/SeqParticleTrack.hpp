#pragma once
#include <string>
#include <vector>

#include "engine/fx/Particle.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/object/Ref.hpp"

namespace eng {

class SceneObject;

// A sequence track that drives a particle emitter below the sequence's parent: cues at frames start
// its effect, end its emission or clear it. The track's cache holds the emitter's particles at every
// frame of the sequence, simulated once from the cues, so a sequence can be played, replayed or
// jumped to any frame with its particles in the right state, on the sequence's clock (GUI sequences
// keep their particles moving while the game is paused). Building the cache is the only allocation:
// every later play copies a frame's particles into the emitter's own piece of the pool. Particles are
// kept relative to the emitter, so a view laid out again after the build carries them along.
class SeqParticleTrack {
 public:
  enum class Cue { Play, Stop, Clear };
  struct Key {
    int frame = 0;
    Cue cue = Cue::Play;
  };

  // The most particles one cache may hold (frames x the effect's capacity).
  static constexpr size_t MaxCachedParticles = size_t(1) << 20;

  std::string Target;  // path below the sequence's parent; empty: the parent itself
  std::vector<Key> Keys;

  // Finds the emitter (the target's ParticleEmitter) and forgets a cache made for another one.
  void Resolve(SceneObject& root);
  ParticleEmitter* Emitter() const { return emitter_.Get(); }

  // Simulates the emitter through frames 0..length at the frame rate, recording each frame. The
  // emitter is left empty and stopped. False when there is no emitter or its effect is unknown.
  bool Build(float frameRate, int length);
  // Empties the cache (the next playback builds it again, even after a build that failed).
  bool Clear();
  bool Built() const { return !counts_.empty(); }
  int CachedFrames() const { return int(counts_.size()); }
  int CountAt(int frame) const;

  // Writes the cached particles of the frame at `seconds` into the emitter, which the particle
  // system then leaves alone (building the cache first when needed).
  void Playback(float seconds, float frameRate, int length);
  // Hands the emitter back to the particle system: its particles live out their lives from where
  // they are (a sequence that ran out).
  void Release();

 private:
  void Record(int frame);
  void ApplyCues(int frame);

  Ref<ParticleEmitter> emitter_;
  std::vector<Particle> particles_;  // frame f's particles start at f x capacity_
  std::vector<int> counts_;
  int capacity_ = 0;
  float builtRate_ = 0;
  int builtLength_ = -1;
  int shown_ = -1;       // the frame last written
  bool failed_ = false;  // the last build failed: playback does not retry it every frame
};

}  // namespace eng
