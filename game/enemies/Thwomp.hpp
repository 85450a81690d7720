#pragma once
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/object/Ref.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

class ThwompCube;

// The head of a crusher piston. It flies with its projectile and drags an arm of segments behind it
// that fills the cells between the base and the head, so the arm blocks them too. Going out it strikes
// what it meets (anything in the cell right in front of the base; further on only creatures, coins,
// projectiles and the chicken) and passes through what breaks; the heroine can strike it back.
class Thwomp : public eng::ComponentOf<Thwomp, WorldObject> {
 public:
  eng::Ref<ThwompCube> Source;
  int MaxLength = 5;
  std::vector<eng::Ref<eng::SceneObject>> PossiblePieces;
  eng::Ref<eng::SceneObject> Separator;

  bool Moving() const;
  bool Retreating() const { return retreating; }
  eng::Vec3 TravelDirection() const { return direction; }
  quarn::Coord StartCoord() const { return startCoord; }
  // Segments active now (segment 0 sits with the head and holds no cell).
  int ActiveSegments() const;
  eng::SceneObject* Segment(int i) const;

  void Initialize() override;
  void Fire(eng::Vec3 dir, float magnitude);
  void Retreat(eng::Vec3 dir, float magnitude);
  void UpdateCubes();
  int getNumberOfCubes() const;

  void MoveCoord(quarn::Coord newCoord) override;
  bool CanMoveTo(quarn::Coord newCoord, WorldObject* tile) override;
  bool OnMoveTo(eng::Vec3 dir, WorldObject* wo) override;
  bool BreakableBy(WorldObject* hitter) override;
  void OnHit(eng::Vec3 dir, WorldObject* hitter, WorldObject* medium) override;
  void Disarm() override;
  bool SpansSeveralCells() const override { return true; }

  static void Describe(eng::TypeBuilder<Thwomp>& t);

 private:
  void CreatePieces();
  bool IsOwnPart(const WorldObject* wo) const;
  void ShiftSegments(int from, int to, int step);

  std::vector<eng::Ref<eng::SceneObject>> pieces;
  eng::Vec3 direction{0, -1, 0};
  quarn::Coord startCoord;
  bool retreating = false;
};

}  // namespace quarn
