/*
 * Keeps the effect library, steps the emitters that have something alive and lends out ranges of
 * one fixed particle block. The library is read on the first lookup unless it was loaded earlier.
 * Wake puts an emitter on the live list; the per-frame step walks that list and drops an emitter
 * once it is no longer alive. Borrow tries a returned piece of the exact size, then fresh room at
 * top_, then a larger returned piece.
 */
#include "engine/fx/ParticleSystem.hpp"

#include <algorithm>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {

ParticleSystem::ParticleSystem(Engine& engine) : engine_(engine) {
  alive_.reserve(256);
  // Sized once and never resized afterwards, so the pointers PoolAt hands out stay valid.
  pool_.resize(PoolSize);
  returned_.reserve(512);
  // After the late hooks have moved everything for this frame.
  system_ = engine_.AddSystem(Phase::Late, 1000, [this] { Step(float(engine_.ScaledDelta())); });
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Load(AssetDb& assets, const std::string& folder) {
  // Set before reading, so a folder that yields nothing is not searched again on every lookup.
  loaded_ = true;
  for (const std::string& file : assets.List(folder, ".json")) {
    const Json* doc = assets.Data(file);
    if (!doc) {
      ++problems_;
      continue;
    }
    ParticleEffect effect;
    const size_t slash = file.find_last_of('/');
    effect.name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    effect.name.resize(effect.name.size() - 5);  // ".json"
    problems_ += ParticleEffect::Parse(*doc, file, effect);
    Add(std::move(effect));
  }
}

void ParticleSystem::Add(ParticleEffect effect) {
  for (auto& e : effects_)
    if (e->name == effect.name) {
      *e = std::move(effect);  // in place: emitters keep pointing at it
      return;
    }
  effects_.push_back(std::make_unique<ParticleEffect>(std::move(effect)));
}

void ParticleSystem::EnsureLoaded() {
  if (!loaded_) Load(engine_.Assets());
}

bool ParticleSystem::Borrow(int capacity, int& offset) {
  for (size_t i = 0; i < returned_.size(); ++i)
    if (returned_[i].second == capacity) {
      offset = returned_[i].first;
      returned_[i] = returned_.back();
      returned_.pop_back();
      return true;
    }
  // With top_ at 8000, a capacity of 256 would reach 8256, past 8192, so only a larger returned
  // piece can serve it.
  if (top_ + capacity <= PoolSize) {
    offset = top_;
    top_ += capacity;
    return true;
  }
  // A larger piece will do (its rest waits unused until it comes back).
  for (size_t i = 0; i < returned_.size(); ++i)
    if (returned_[i].second > capacity) {
      offset = returned_[i].first;
      returned_[i] = returned_.back();
      returned_.pop_back();
      return true;
    }
  if (!warnedFull_) Log::Warning("The particle pool is spent; new effects stay empty until some end");
  warnedFull_ = true;
  return false;
}

void ParticleSystem::Return(int offset, int capacity) {
  // The last piece just lowers top_: offset 100 with capacity 50 and top_ 150 gives top_ 100.
  // Other pieces go on the list unmerged.
  if (offset + capacity == top_) {
    top_ = offset;
    return;
  }
  if (returned_.size() < returned_.capacity()) returned_.emplace_back(offset, capacity);
}

// A total over separate pieces, so Borrow can fail for a capacity below it.
int ParticleSystem::PoolFree() const {
  int free = PoolSize - top_;
  for (const auto& r : returned_) free += r.second;
  return free;
}

const ParticleEffect* ParticleSystem::Find(std::string_view name) {
  if (!loaded_) Load(engine_.Assets());
  for (const auto& e : effects_)
    if (e->name == name) return e.get();
  if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
    missing_.emplace_back(name);
    Log::Warning("No particle effect \"" + std::string(name) + "\"; its emitters stay empty");
  }
  return nullptr;
}

void ParticleSystem::Wake(ParticleEmitter& emitter) {
  if (std::find(alive_.begin(), alive_.end(), &emitter) == alive_.end()) alive_.push_back(&emitter);
}

void ParticleSystem::Forget(ParticleEmitter& emitter) {
  emitter.ReleaseParticles();
  std::erase(alive_, &emitter);
}

void ParticleSystem::Step(float dt) {
  for (size_t i = 0; i < alive_.size();) {
    ParticleEmitter* e = alive_[i];
    if (!e->Driven()) e->Step(dt);
    if (e->IsAlive()) {
      ++i;
    } else {
      e->ReleaseParticles();
      // Erasing keeps the starting order and slides the next emitter into slot i, so i stays put.
      alive_.erase(alive_.begin() + long(i));
    }
  }
}

}  // namespace eng
