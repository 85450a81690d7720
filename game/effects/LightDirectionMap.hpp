#pragma once
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/render/Rgba.hpp"

namespace quarn {

class LightCircle;

// The light-direction map: over the part of the world a lights camera sees, a coarse grid that holds
// per texel which way the light reaching it comes from and how strong it is, summed over every light
// whose fan (its visibility cut by the walls) covers the texel. It is drawn beside the light map on
// devices that use several render targets at once; bleed passes spread it into the shadow's edge. The
// grid's storage is kept from frame to frame (no allocation once its size is steady).
class LightDirectionMap {
 public:
  static constexpr int TexelsPerUnit = 2;
  static constexpr int MaxTexels = 128 * 128;

  struct Texel {
    float x = 0, y = 0;  // summed direction toward the lights, weighted by their strength here
    float strength = 0;
  };

  LightDirectionMap();

  // Clears the map over the world rectangle from (left, bottom) of the given size.
  void Begin(float left, float bottom, float width, float height);
  // Adds a light standing at `at`: its fan when it has one, else an open circle of its range.
  void AddLight(eng::Vec2 at, const LightCircle& light);
  // Each pass gives a texel no light reaches the mean of its lit neighbours, at half strength.
  void Bleed(int passes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0; }
  const Texel& At(int x, int y) const { return texels_[size_t(y * width_ + x)]; }
  // The world rectangle the map covers.
  float Left() const { return left_; }
  float Bottom() const { return bottom_; }
  // The unit direction toward the light at a world point, zero where none reaches or off the map.
  eng::Vec2 DirectionAt(eng::Vec2 p) const;
  float StrengthAt(eng::Vec2 p) const;
  // A texel as a picture shows it: red and green the direction (0.5 is none), blue the strength.
  eng::Rgba ColorAt(int x, int y) const;
  // Frames built so far (for the debug view and tests).
  int Builds() const { return builds_; }

 private:
  const Texel* Find(eng::Vec2 p) const;
  static bool InFan(const LightCircle& light, eng::Vec2 d);

  std::vector<Texel> texels_, scratch_;
  int width_ = 0, height_ = 0;
  float left_ = 0, bottom_ = 0;
  int builds_ = 0;
};

}  // namespace quarn
