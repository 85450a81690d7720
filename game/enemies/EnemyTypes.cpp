#include "game/enemies/EnemyTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/enemies/ArrowSource.hpp"
#include "game/enemies/Pigeon.hpp"
#include "game/enemies/ThwompCube.hpp"

namespace quarn {

void RegisterEnemyTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<ArrowSource>());
  engine.RegisterType(eng::TypeOf<ThwompCube>());
  engine.RegisterType(eng::TypeOf<Pigeon>());
}

}  // namespace quarn
