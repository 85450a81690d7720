/*
 * Hands the engine the type description of the enemy base and of its five behaviours in one call;
 * the base goes first, since the descriptions of the behaviours shown here name it as their Base.
 */
#include "game/enemies/EnemyBehaviourTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyDash.hpp"
#include "game/enemies/EnemyFire.hpp"
#include "game/enemies/EnemyFollow.hpp"
#include "game/enemies/EnemyPatrol.hpp"
#include "game/enemies/EnemySpider.hpp"

namespace quarn {

void RegisterEnemyBehaviourTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<Enemy>());
  engine.RegisterType(eng::TypeOf<EnemyPatrol>());
  engine.RegisterType(eng::TypeOf<EnemyFollow>());
  engine.RegisterType(eng::TypeOf<EnemyDash>());
  engine.RegisterType(eng::TypeOf<EnemyFire>());
  engine.RegisterType(eng::TypeOf<EnemySpider>());
}

}  // namespace quarn
