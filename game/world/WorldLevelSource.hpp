#pragma once
#include <vector>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"

namespace quarn {

class World;

// Where the world's levels come from: the level plan, the generated run and the built section templates.
// The catalogue-backed source builds templates from the section records; tests may build them in code.
class WorldLevelSource {
 public:
  virtual ~WorldLevelSource() = default;
  // Reads what the levels are made of (the world's first frame); false when it had problems, which are
  // logged. The world plays on with whatever could be read.
  virtual bool Load(World& world) {
    (void)world;
    return true;
  }
  // Number of levels of a run (the level definitions).
  virtual int LevelCount() const = 0;
  virtual int LevelWidth(int levelIndex) const = 0;
  // Builds the loading-section templates, in width order (entry (w - 5) / 2 serves width w).
  virtual std::vector<eng::Ref<eng::SceneObject>> BuildLoadingSections(World& world) = 0;
  // Chooses every level's sections.
  virtual void GenerateRun(World& world) = 0;
  // Number of levels generated so far.
  virtual int GeneratedLevelCount() const = 0;
  // Builds the templates of one generated level that are not built yet (may wait for scene loads).
  virtual eng::Routine BuildLevel(World& world, int levelIndex) = 0;
  // The level's section templates, top to bottom (valid after BuildLevel).
  virtual void LevelTemplates(int levelIndex, std::vector<eng::SceneObject*>& out) = 0;
  // Fills the sections of the level just placed with coins.
  virtual void SpawnCoins(World& world) = 0;
  // Forgets the built templates (the world destroys their container).
  virtual void ForgetBuilt() = 0;
};

}  // namespace quarn
