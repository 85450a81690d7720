#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/TypeInfo.hpp"

namespace eng {
class Engine;
class Random;
}  // namespace eng

namespace quarn {

class TileMap;

// Base of the components that make a placed copy of a section look different each time: the world calls
// Randomize on every one below a newly placed section, inactive ones included, in scene order.
class CubeRandomizer : public eng::ComponentOf<CubeRandomizer> {
 public:
  virtual void Randomize(TileMap& section) { (void)section; }

  static void Describe(eng::TypeBuilder<CubeRandomizer>& t);

 protected:
  eng::Random& Shared() const;
};

// Registers every randomiser type with the engine so content can name them.
void RegisterRandomizerTypes(eng::Engine& engine);

}  // namespace quarn
