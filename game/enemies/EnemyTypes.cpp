/*
 * Hands the engine the type records of ten enemy and hazard classes in one call. A class added to
 * this group needs its own line here, or this function leaves it unregistered.
 */
#include "game/enemies/EnemyTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/enemies/ArrowSource.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyDash.hpp"
#include "game/enemies/EnemyFire.hpp"
#include "game/enemies/EnemyFollow.hpp"
#include "game/enemies/EnemyPatrol.hpp"
#include "game/enemies/EnemySpider.hpp"
#include "game/enemies/Pigeon.hpp"
#include "game/enemies/Spike.hpp"
#include "game/enemies/ThwompCube.hpp"

namespace quarn {

// Works on the engine it is given, so it does not depend on a current engine being set.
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
}

}  // namespace quarn
