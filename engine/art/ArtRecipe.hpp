#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/render/Rgba.hpp"

namespace eng {

enum class ArtShape { Circle, Ellipse, Box, Capsule, Triangle, Polygon, Arc, Bezier };
enum class ArtFillKind { Solid, Linear, Radial };
enum class ArtBlend { Normal, Add, Erase };

// A colour as a recipe names it: a palette index (shifted into the bank being built), a named colour
// of the swatch being built ("skin"), or a literal.
struct ArtInk {
  enum class Kind { Index, Named, Literal };
  Kind kind = Kind::Index;
  int index = 0;
  std::string name;
  Rgba literal;
};

struct ArtFill {
  ArtFillKind kind = ArtFillKind::Solid;
  ArtInk a, b;    // b: the gradient's far colour
  Vec2 from, to;  // linear: along from -> to
  Vec2 centre;    // radial: a at the centre, b at the radius
  float radius = 0.5f;
  bool fade = false;      // the gradient also fades from opaque to clear
  float noiseScale = 0;   // lattice cells per unit; 0: no noise
  float noiseAmount = 0;  // brightness swing, 0.2 = +-20 %
  int noiseOctaves = 3;
};

// One primitive, drawn `repeat` times `step` apart (each copy moved by up to `jitter` at random), and
// once more mirrored in x when `mirror` is set. Sizes and points are in tile units, y up, relative to
// the sprite's centre; angles are stored in radians.
struct ArtLayer {
  ArtShape shape = ArtShape::Box;
  Vec2 centre;
  Vec2 size{1, 1};           // box: full size; ellipse: radii
  float radius = 0;          // circle, arc; box and capsule: corner / end radius
  std::vector<Vec2> points;  // triangle, polygon, capsule ends, Bezier controls
  float width = 0.05f;       // arc and Bezier band width
  float from = 0, to = 0;    // arc angles
  float rotation = 0;        // about `centre`
  float stroke = 0;          // > 0: only a ring of this width around the shape's edge
  bool mirror = false;
  int repeat = 1;
  Vec2 step;
  float jitter = 0;
  ArtFill fill;
  float alpha = 1;
  ArtBlend blend = ArtBlend::Normal;
  int onlyVariant = -1;  // -1: every variant
  int onlyBank = -1;     // -1: every bank
};

// A sprite description: canvas size in tile units, the layers bottom to top, and how many copies to
// build. With `rotations` the four variants are the sprite turned 0, 90, 180 and 270 degrees clockwise
// (a side piece drawn for the top edge serves all four sides).
struct ArtRecipe {
  std::string name;
  std::string file;
  Vec2 size{1, 1};
  uint32_t seed = 1;
  int variants = 1;
  bool rotations = false;
  float outline = 2;                  // pixels of dark rim around everything drawn; 0: none
  ArtInk outlineInk;                  // index 0
  std::vector<int> banks{0};          // palette offsets to build the recipe with
  std::vector<std::string> swatches;  // named-colour sets to build it with (empty: none)
  std::vector<ArtLayer> layers;
  bool fallback = false;  // the recipe was unusable and shows the placeholder
};

}  // namespace eng
