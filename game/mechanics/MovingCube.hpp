#pragma once
#include "engine/base/Vec.hpp"
#include "game/mechanics/ObjectTranslation.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// A platform carried up and down by a periodic displacement. It takes a walker standing on it along,
// and stays at its last free position when the move would push it or its rider into an occupied cell.
class MovingCube : public eng::ComponentOf<MovingCube, WorldObject> {
 public:
  ObjectTranslation Translation;
  eng::Vec3 Delta{};

  void OnStart() override;
  void OnFixedStep() override;

  static void Describe(eng::TypeBuilder<MovingCube>& t);

 private:
  // The cell its position lies in, in its own section; None when it has no section.
  quarn::Coord CellOfPosition() const;
  bool TryMove(quarn::Coord newCoord);
  void KeepPathAcross(const eng::Transform* from, const eng::Transform* to);

  eng::Vec3 startPosition_{};
  eng::Vec3 lastUnstuckPosition_{};
};

}  // namespace quarn
