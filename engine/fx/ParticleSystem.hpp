#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/Particle.hpp"
#include "engine/fx/ParticleEffect.hpp"

namespace eng {

class AssetDb;
class Engine;
class ParticleEmitter;

// The engine's particle library (every effect of a content folder), the emitters with particles
// alive, stepped once per frame by scaled time after the game's frame hooks, and the pool their
// particles live in: one block of fixed size made with the engine, lent out in pieces of an effect's
// capacity while an emitter has particles and taken back when it has none, so playing, stepping and
// dying never touch the heap.
class ParticleSystem {
 public:
  explicit ParticleSystem(Engine& engine);
  ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // Every "<folder>/*.json" as an effect named after its file. Broken files are logged and skipped.
  void Load(AssetDb& assets, const std::string& folder = "fx");
  bool Loaded() const { return loaded_; }
  // Loads the engine's content folder's effects unless that happened: callers that set up a world do
  // it before the first fixed step, so no step pays for reading files.
  void EnsureLoaded();
  // Adds or replaces an effect.
  void Add(ParticleEffect effect);
  // Null (logged once per name) when the library has no such effect.
  const ParticleEffect* Find(std::string_view name);
  int Problems() const { return problems_; }

  // Emitters with something to step or draw, in the order they started.
  const std::vector<ParticleEmitter*>& Alive() const { return alive_; }
  void Wake(ParticleEmitter& emitter);
  void Forget(ParticleEmitter& emitter);
  void Step(float dt);

  static constexpr int PoolSize = 8192;
  // A piece of the pool of `capacity` particles; false (logged once) when the pool is spent.
  bool Borrow(int capacity, int& offset);
  void Return(int offset, int capacity);
  Particle* PoolAt(int offset) { return pool_.data() + offset; }
  int PoolFree() const;

 private:
  Engine& engine_;
  std::vector<std::unique_ptr<ParticleEffect>> effects_;
  std::vector<std::string> missing_;
  std::vector<ParticleEmitter*> alive_;
  std::vector<Particle> pool_;
  std::vector<std::pair<int, int>> returned_;  // (offset, capacity) pieces to lend again
  int top_ = 0;
  bool warnedFull_ = false;
  int system_ = 0;
  int problems_ = 0;
  bool loaded_ = false;
};

}  // namespace eng
