#pragma once
#include <cstdint>
#include <vector>

#include "engine/object/TypeInfo.hpp"
#include "engine/render/Rgba.hpp"

namespace quarn {

// How one level of the tower sets itself apart: a tint over its background wall, a colour its sky
// leans toward, the colours of its distant hills, how cloudy it is and the seed of its skyline.
struct LevelLook {
  eng::Rgba wall{255, 255, 255, 255};
  eng::Rgba sky{255, 255, 255, 0};  // alpha: how far the sky leans toward the colour
  eng::Rgba farHills{70, 80, 110, 255};
  eng::Rgba nearHills{40, 46, 70, 255};
  int clouds = 5;
  uint32_t seed = 1;
};

// The looks of every level, read from content; a level past the list takes the look of its index
// modulo the list's length, and an empty list gives the plain look.
class LevelLooks {
 public:
  // False (the list left empty) when the document is not a list of looks.
  bool Load(const eng::Json& doc);
  const LevelLook& Of(int levelIndex) const;
  const LevelLook& Halloween() const { return halloween_; }
  size_t Count() const { return looks_.size(); }

 private:
  std::vector<LevelLook> looks_;
  LevelLook plain_;
  LevelLook halloween_;
};

}  // namespace quarn
