#pragma once
#include <array>
#include <cstdint>

#include "engine/base/Color.hpp"
#include "engine/render/DrawList.hpp"
#include "game/effects/LevelLooks.hpp"

namespace quarn {

struct DrawContext;

// What the sky shows this frame: the day cycle's gradient and star strength, how much of the sun
// and the moon is up and where the day stands (0 midnight, 0.5 noon), the level's look and which
// tower's skyline stands under it.
struct SkyState {
  eng::Color top{0.37f, 0.66f, 0.9f};
  eng::Color bottom{0.81f, 0.91f, 0.96f};
  float stars = 0;
  float sun = 1;
  float moon = 0;
  float dayPhase = 0.5f;
  bool gothic = false;
  LevelLook look;
};

// The sky outside the walls, seen through the tower's windows: a gradient, stars by night, the sun
// or the moon on their arcs, two ranges of distant hills (spires and a bigger moon over the Gothic
// tower) and clouds drifting with the wind, slower than the tower scrolls by, so they read as far
// away. Everything is drawn in the sky layer from fixed buffers: a frame allocates nothing.
class SkyDrawer {
 public:
  static constexpr int StarCount = 160;
  static constexpr int HillPoints = 24;
  static constexpr int MaxClouds = 12;
  static constexpr int CloudPuffs = 4;
  static constexpr float CloudParallax = 0.25f;  // share of the camera's movement the clouds follow
  static constexpr float StarParallax = 0.05f;

  bool Enabled = true;

  void Draw(const DrawContext& ctx, const SkyState& sky, eng::Vec2 camera);

  // Where cloud `i` of `count` stands for a camera at `camera` seeing `halfW` x `halfH` either side,
  // at time `now`: it drifts right with the wind and wraps round the view both ways.
  static eng::Vec2 CloudAt(uint32_t seed, int i, eng::Vec2 camera, float halfW, float halfH, float now);

 private:
  void Gradient(const DrawContext& ctx, const SkyState& sky);
  void Stars(const DrawContext& ctx, const SkyState& sky, eng::Vec2 camera);
  void SunAndMoon(const DrawContext& ctx, const SkyState& sky, float horizon);
  void Hills(const DrawContext& ctx, const SkyState& sky, float base, float height, eng::Rgba colour,
             uint32_t seed, float depth);
  void Spires(const DrawContext& ctx, const SkyState& sky, float base, eng::Rgba colour);
  void Clouds(const DrawContext& ctx, const SkyState& sky, eng::Vec2 camera);

  std::array<eng::MeshVertex, 2 * HillPoints> mesh_{};
  std::array<uint16_t, 6 * HillPoints> indices_{};
};

}  // namespace quarn
