#pragma once
#include "engine/object/Ref.hpp"
#include "game/progression/MissionType.hpp"

namespace eng {
class ParticleEmitter;
}

namespace quarn {

class Digger;
class DiggerSound;
class WorldObject;

// What the traps and bosses ask of the heroine and the game behind her: who she is, a mission to count,
// a sound or effect to play when the template has one.
class HazardContext {
 public:
  static Digger* Heroine();
  static bool IsHeroine(const WorldObject* wo);
  // Counted through the heroine's game side; nothing without a heroine.
  static void Mission(MissionType type);
  static void Play(const eng::Ref<DiggerSound>& sound);
  static void Stop(const eng::Ref<DiggerSound>& sound);
  static void Play(const eng::Ref<eng::ParticleEmitter>& effect);
};

}  // namespace quarn
