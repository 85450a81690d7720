#include "game/world/CubeRandomizer.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/CubeRandomizeActive.hpp"
#include "game/world/CubeRandomizeAlt.hpp"
#include "game/world/RandomizeStartPosition.hpp"

namespace quarn {

void CubeRandomizer::Describe(eng::TypeBuilder<CubeRandomizer>& t) {
  t.Name("CubeRandomizer").Base<eng::Component>();
}

eng::Random& CubeRandomizer::Shared() const {
  return Owner().GetEngine().SharedRandom();
}

void RegisterRandomizerTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<CubeRandomizer>());
  engine.RegisterType(eng::TypeOf<CubeRandomizeActive>());
  engine.RegisterType(eng::TypeOf<CubeRandomizeAlt>());
  engine.RegisterType(eng::TypeOf<RandomizeStartPosition>());
}

}  // namespace quarn
