/*
 * Hands the engine one type descriptor for each enemy and hazard class, as a plain list that keeps
 * no state of its own.
 */
#include "game/enemies/EnemyTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/enemies/ArrowSource.hpp"
#include "game/enemies/Birds.hpp"
#include "game/enemies/Dragon.hpp"
#include "game/enemies/DragonFireball.hpp"
#include "game/enemies/Ending.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyDash.hpp"
#include "game/enemies/EnemyFire.hpp"
#include "game/enemies/EnemyFollow.hpp"
#include "game/enemies/EnemyPatrol.hpp"
#include "game/enemies/EnemySpider.hpp"
#include "game/enemies/FallingSpikeCube.hpp"
#include "game/enemies/FinalDragon.hpp"
#include "game/enemies/FinalDragonHitBox.hpp"
#include "game/enemies/Fireball.hpp"
#include "game/enemies/Follow.hpp"
#include "game/enemies/PickDragon.hpp"
#include "game/enemies/Pigeon.hpp"
#include "game/enemies/SmashCube.hpp"
#include "game/enemies/Spike.hpp"
#include "game/enemies/SquashFollowCube.hpp"
#include "game/enemies/Thwomp.hpp"
#include "game/enemies/ThwompCube.hpp"

namespace quarn {

// The list is written out by hand, so a new class needs both its include above and a line here.
// Enemy comes ahead of EnemyPatrol, EnemyFollow, EnemyDash, EnemyFire and EnemySpider, which
// derive from it; keeping that order means the base is already present when a derived type is
// added.
void RegisterEnemyTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<Enemy>());
  engine.RegisterType(eng::TypeOf<EnemyPatrol>());
  engine.RegisterType(eng::TypeOf<EnemyFollow>());
  engine.RegisterType(eng::TypeOf<EnemyDash>());
  engine.RegisterType(eng::TypeOf<EnemyFire>());
  engine.RegisterType(eng::TypeOf<EnemySpider>());
  engine.RegisterType(eng::TypeOf<ArrowSource>());
  engine.RegisterType(eng::TypeOf<ThwompCube>());
  engine.RegisterType(eng::TypeOf<Pigeon>());
  engine.RegisterType(eng::TypeOf<Spike>());
  engine.RegisterType(eng::TypeOf<Thwomp>());
  engine.RegisterType(eng::TypeOf<SmashCube>());
  engine.RegisterType(eng::TypeOf<SquashFollowCube>());
  engine.RegisterType(eng::TypeOf<Fireball>());
  engine.RegisterType(eng::TypeOf<FallingSpikeCube>());
  engine.RegisterType(eng::TypeOf<Dragon>());
  engine.RegisterType(eng::TypeOf<DragonFireball>());
  engine.RegisterType(eng::TypeOf<PickDragon>());
  // The dragon is a plain component rather than a world object. The hit boxes, registered next,
  // are the world objects that stand in the grid and pass blows on to it, so the fight needs both
  // types.
  engine.RegisterType(eng::TypeOf<FinalDragon>());
  engine.RegisterType(eng::TypeOf<FinalDragonHitBox>());
  engine.RegisterType(eng::TypeOf<Ending>());
  engine.RegisterType(eng::TypeOf<Birds>());
  engine.RegisterType(eng::TypeOf<Follow>());
}

}  // namespace quarn
