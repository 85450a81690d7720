#pragma once
#include <string>

#include "engine/base/Vec.hpp"

namespace quarn {

struct DrawContext;
class Dragon;

// The dragon outside the tower, drawn from its state. Asleep it lies curled beside the top of the tower
// with its eye shut, breathing slowly. When it lands for an attack it swoops in from outside onto the
// outer wall of her row (the landing takes as long as its landing clip's land event), perches there
// facing in with its head over the wall, opens its jaws and breathes a stream of fire along the row as
// far as the fire went, then takes off again at its launch event or as soon as it gives the attack up.
// Between attacks it is away, out of sight.
class DragonDrawer {
 public:
  static constexpr float LeaveSeconds = 0.8f;
  static constexpr float BreathSeconds = 1.2f;
  static constexpr float Scale = 1.35f;  // the parts' art is drawn this much larger: a beast, not a creature

  void Draw(const DrawContext& ctx, const Dragon& dragon);

 private:
  struct Parts {
    int body = -1, neck = -1, head = -1, headAsleep = -1, jaw = -1, wing = -1, flame = -1;
  };
  void Prepare(const DrawContext& ctx, const Dragon& dragon);
  void FollowFire(const Dragon& dragon, eng::Vec2 perch);
  void DrawAsleep(const DrawContext& ctx, eng::Vec2 origin) const;
  // The whole beast with its head at `head`, facing `dir` (+1 right, -1 left).
  void DrawBody(const DrawContext& ctx, eng::Vec2 head, float dir, float wingTurn, float jawOpen) const;
  void DrawBreath(const DrawContext& ctx, eng::Vec2 mouth, float dir, float reach) const;

  Parts parts_;
  int bank_ = -1;
  std::string mesh_;
  float attack_ = -1;  // the landing the reach belongs to
  float reach_ = 0;
};

}  // namespace quarn
