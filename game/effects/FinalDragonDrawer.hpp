#pragma once
#include "engine/base/Vec.hpp"
#include "engine/object/Ref.hpp"

namespace quarn {

struct DrawContext;
class FinalDragon;
class TileMap;

// The final dragon, sitting up against the right wall of the tower's end section over its hit-box cells:
// its body over the tall column of cells, its head over the top ones with the jaws where its fireballs
// leave. It breathes while it waits; winding up a throw it rears back and snaps forward at the throw,
// a bite lunges its head down at her; a strike flashes it white and knocks it back; a bounce off its
// belly squashes the belly; dead, it slumps down with its eye shut.
class FinalDragonDrawer {
 public:
  static constexpr float FlashSeconds = 0.3f;
  static constexpr float BounceSeconds = 0.4f;
  static constexpr float SlumpSeconds = 1.2f;

  // Draws the live final dragon of an end section, if it has one.
  void Draw(const DrawContext& ctx, const TileMap& end);

 private:
  void Prepare(const DrawContext& ctx);
  void DrawDragon(const DrawContext& ctx, const FinalDragon& dragon) const;
  // Where the head goes from its rest while it attacks: back before a throw, down at her for a bite.
  eng::Vec2 Lunge(const DrawContext& ctx, const FinalDragon& dragon, float& jaw) const;

  int bank_ = -1;
  int body_ = -1, neck_ = -1, head_ = -1, headShut_ = -1, jaw_ = -1, wing_ = -1;
  uint32_t section_ = 0;
  eng::Ref<FinalDragon> dragon_;
};

}  // namespace quarn
