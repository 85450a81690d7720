/*
 * Gives the randomiser components their common base type, their access to the engine's shared
 * random generator and their registration. A draw through Shared moves the sequence on for whoever
 * draws next, so the order in which components run affects the outcome.
 */
#include "game/world/CubeRandomizer.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/ActiveOnlyOnUnbreakable.hpp"
#include "game/world/CubeRandomizeActive.hpp"
#include "game/world/CubeRandomizeAlt.hpp"
#include "game/world/RandomChild.hpp"
#include "game/world/RandomizeArrowPattern.hpp"
#include "game/world/RandomizeEnemies.hpp"
#include "game/world/RandomizeStartPosition.hpp"
#include "game/world/SectionRandomize.hpp"
#include "game/world/ThwompRandomizer.hpp"

namespace quarn {

void CubeRandomizer::Describe(eng::TypeBuilder<CubeRandomizer>& t) {
  t.Name("CubeRandomizer").Base<eng::Component>();
}

// The generator is reached through the owner, so a component must belong to an object of an engine
// before it draws.
eng::Random& CubeRandomizer::Shared() const {
  return Owner().GetEngine().SharedRandom();
}

void RegisterRandomizerTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<CubeRandomizer>());
  engine.RegisterType(eng::TypeOf<CubeRandomizeActive>());
  engine.RegisterType(eng::TypeOf<CubeRandomizeAlt>());
  engine.RegisterType(eng::TypeOf<RandomizeStartPosition>());
  engine.RegisterType(eng::TypeOf<RandomizeEnemies>());
  engine.RegisterType(eng::TypeOf<RandomizeArrowPattern>());
  engine.RegisterType(eng::TypeOf<RandomizeArrowStart>());
  engine.RegisterType(eng::TypeOf<ThwompRandomizer>());
  engine.RegisterType(eng::TypeOf<ActiveOnlyOnUnbreakable>());
  engine.RegisterType(eng::TypeOf<SectionRandomize>());
  engine.RegisterType(eng::TypeOf<RandomChild>());
  engine.RegisterType(eng::TypeOf<RandomChildWeight>());
}

}  // namespace quarn
