#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/base/Random.hpp"
#include "engine/fx/Particle.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

struct ParticleEffect;

// Plays an effect of the engine's particle library: bursts and a rate while it plays, a private
// random stream seeded from its instance id, and up to the effect's capacity of particles, held in a
// piece of the particle system's pool while any are alive (playing and stepping allocate nothing). Particles
// live in world space, so they stay where they were thrown when the emitter moves on or is switched off.
class ParticleEmitter : public ComponentOf<ParticleEmitter> {
 public:
  std::string Effect;  // a name of the library ("fx/<name>.json")
  bool PlayOnEnable = false;
  // Turns the effect's direction: emitters of one effect throw their debris the way of the blow.
  float AngleOffset = 0;
  // Emission follows this renderer's bounds (fire on a burning object); null: the effect's own shape.
  Ref<Renderer> ShapeSource;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Starts the effect's cycle: bursts at their times and the rate while emitting.
  void Play();
  // Ends the cycle: no new particles; those in flight live out their lives.
  void Stop();
  // Removes every particle at once.
  void Clear();
  bool IsPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || count_ > 0; }
  // The rate's switch; bursts still come while it is off.
  void SetEmitting(bool on) { emitting_ = on; }
  bool Emitting() const { return emitting_; }
  // Throws n particles now (up to the free room of the pool).
  void Emit(int n);
  int MaxCount() const { return capacity_; }
  // The first burst's largest count, or 0 (what a blast emits at once per cell).
  int FirstBurstMax() const;
  int PlayCount() const { return playCount_; }

  std::span<const Particle> GetParticles() const { return {data_, size_t(count_)}; }
  // Replaces the live particles (at most the capacity are kept), each moved by `offset`.
  void SetParticles(std::span<const Particle> particles, Vec2 offset = {0, 0});
  // Finds the effect if that has not happened; its definition, or null when the library lacks it.
  const ParticleEffect* Prepare();
  // A driven emitter is not stepped by the particle system: its owner writes its particles (a
  // sequence playing them back from its cache) or steps it itself.
  void SetDriven(bool driven) { driven_ = driven; }
  bool Driven() const { return driven_; }
  // Gives the pool's piece back (the particle system calls it when nothing is left alive).
  void ReleaseParticles();
  const ParticleEffect* Definition() const { return effect_; }

  // Advances every particle and the emission by dt seconds (the particle system calls it).
  void Step(float dt);

  // Plays every emitter in the object's tree.
  static void PlayAll(SceneObject& root);

  static void Describe(TypeBuilder<ParticleEmitter>& t);

 private:
  void Resolve();
  bool Wake();
  void Spawn();
  Vec2 Origin();

  const ParticleEffect* effect_ = nullptr;
  Particle* data_ = nullptr;  // in the pool, while borrowed
  int offset_ = -1;
  int count_ = 0;
  int capacity_ = 0;
  Random random_;
  float time_ = 0, owed_ = 0;
  int nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = true;
  bool listed_ = false;
  bool driven_ = false;
  int playCount_ = 0;
};

}  // namespace eng
