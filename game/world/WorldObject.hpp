#pragma once
#include <string>
#include <vector>

#include "engine/base/Bounds.hpp"
#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/Coord.hpp"
#include "game/world/WorldObjectType.hpp"

namespace eng {
class BoxCollider;
}

namespace quarn {

class Walker;
class Projectile;
class Breakable;
class TileParts;

// The occupant of a tile: its cell, its optional movement and breaking companions, the flags the movement
// rules read, and the operations through which movers, hitters and the tile map talk to it.
class WorldObject : public eng::ComponentOf<WorldObject> {
 public:
  quarn::Coord Coord;
  eng::Ref<quarn::Walker> Walker;
  eng::Ref<quarn::Projectile> Projectile;
  eng::Ref<quarn::Breakable> Breakable;
  eng::Ref<eng::BoxCollider> Collider;
  std::vector<eng::Ref<quarn::TileParts>> TileParts;
  std::string TemplateId;
  int Coins = 0;
  bool Hermetic = false;
  bool Slippery = false;
  bool IsTrigger = false;
  eng::Ref<eng::SceneObject> FlipContent;
  bool DebugLog = false;
  bool IncludeInEditor = true;
  bool Disarmed = false;
  quarn::WorldObjectType WorldObjectType = quarn::WorldObjectType::None;
  bool Outleft = false;
  bool Outright = false;

  // Centred on the position plus the collider's centre, the collider's size scaled by the world scale.
  eng::Bounds Bounds() const;
  bool Broken() const;
  // Strictly between the screen's bottom - 0.4 and top + 0.4 (the game camera's viewport edges).
  bool OnScreen() const;

  void OnCreate() override;

  // In slot order.
  virtual void OnSteppedOn(WorldObject* stepper);
  virtual void OnGrounded();
  virtual void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium);
  virtual bool BreakableBy(WorldObject* hitter);
  virtual void Initialize();
  virtual void Flip();
  virtual bool CanMoveTo(quarn::Coord newCoord, WorldObject* tile);
  virtual void MoveCoord(quarn::Coord newCoord);
  virtual bool OnMoveTo(eng::Vec3 direction, WorldObject* wo);
  virtual void StoppedBeforeFall();
  virtual void IncrementCoins(WorldObject* source, int coins);
  virtual void RemoveCoord();
  virtual void Disarm();
  // Objects that span several cells (crushers) may be absent from the cell their Coord names.
  virtual bool SpansSeveralCells() const { return false; }

  // Of the named class or one derived from it; a class not built yet never matches.
  bool IsA(const char* typeName) const;

  void DisableWithComponents();
  void EnableWithComponents();

  std::string ToString() const override;

  static void Describe(eng::TypeBuilder<WorldObject>& t);

 private:
  void SetMoversEnabled(bool on);
};

}  // namespace quarn
