#pragma once
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/mechanics/DiggerDamageLink.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class ParticleEmitter;
}

namespace quarn {

class Digger;

// The bomb of the bomb button, reused for every bomb it sets off. The blast is a flood fill from the
// heroine's cell: every cell reachable through empty or loose cells within MaxRange + 1 steps burns once,
// in rings FireDelay apart, and the first solid layer around that area is struck. Blows are dealt in the
// activator's name, so kills are hers: combos, coin rewards and kill missions apply.
class Bomb : public eng::ComponentOf<Bomb, WorldObject> {
 public:
  float FireDelay = 0.1f;
  int MaxRange = 5;
  eng::Ref<eng::SceneObject> FireEffect;

  // The bomb button's action: puts the bomb on her cell, takes one of her bombs, plays her bomb sound and
  // sets it off. False (nothing happens) without a bomb to spend, while she is dead, or while the last
  // blast still burns.
  bool Drop(Digger& digger);
  void Activate(WorldObject* activator);
  bool Exploding() const { return exploding; }

  static void Describe(eng::TypeBuilder<Bomb>& t);

 private:
  eng::Routine ExplodeRoutine();
  eng::Routine FireRoutine(quarn::Coord coord, eng::Vec3 direction, int ring);
  void Spread(quarn::Coord from, int ring);
  void Burn(WorldObject* tile, WorldObject* heroine, eng::Vec3 direction);
  void EmitFire();
  bool AlreadyBurnt(quarn::Coord c) const;
  // The controller's side, through the heroine who set it off.
  DiggerDamageLink& Link();

  eng::Ref<WorldObject> activator;
  std::vector<quarn::Coord> exploded;
  bool hitDragon = false;
  bool exploding = false;
  int burning = 0;  // fire routines still running
  std::vector<eng::ParticleEmitter*> effects_;
  DiggerDamageLink neutralLink;
};

}  // namespace quarn
