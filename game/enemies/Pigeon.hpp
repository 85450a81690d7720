#pragma once
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class SoundSource;
}

namespace quarn {

class Game;
struct Noise;

// A pigeon perched in a cell of the tower. A noise the heroine makes within two units wakes it: it
// coos off (FlyAway), flies up and away out of the tower and counts for the scare mission, once. A
// blow on a sleeping pigeon breaks it like any other tile; the dragon doing so counts for a mission.
class Pigeon : public eng::ComponentOf<Pigeon, WorldObject> {
 public:
  static constexpr float WakeDistance = 2.0f;
  // How fast (units per second of game time) and how far it flies off before it is gone.
  static constexpr float FlyOffSpeed = 6.0f;
  static constexpr float FlyOffDistance = 12.0f;

  eng::Ref<eng::SoundSource> FlyAway;

  bool Awake() const { return awake_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;
  void OnNoise(const Noise& noise);

  static void Describe(eng::TypeBuilder<Pigeon>& t);

 private:
  eng::Routine FlyOff();

  bool awake_ = false;
  int noiseToken_ = 0;
  eng::Ref<Game> game_;
};

}  // namespace quarn
