#pragma once
#include <memory>

#include "engine/object/Component.hpp"
#include "game/world/CatalogueLevelSource.hpp"

namespace quarn {

// Gives the main scene's world its levels: the catalogue and level plan of the content folder. Set as
// the world's level source when created, so the world boots from it on its first frame.
class GameLevelSource : public eng::ComponentOf<GameLevelSource> {
 public:
  void OnCreate() override;
  void OnDestroy() override;

  CatalogueLevelSource* Source() const { return source_.get(); }

  static void Describe(eng::TypeBuilder<GameLevelSource>& t);

 private:
  std::unique_ptr<CatalogueLevelSource> source_;
};

}  // namespace quarn
