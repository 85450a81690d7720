#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/render/DrawList.hpp"
#include "game/effects/SkyPane.hpp"

namespace quarn {

class Birds;
struct DrawContext;

// The flocks of birds crossing the sky behind the tower, seen through the open panes of its windows.
// Every bird of a flock that is out (each child of a flying flock, or the flock itself when it has
// none) is a dark silhouette of two bent wings that flap on a beat of its own. Birds that no pane shows
// are skipped; the wall drawn over the sky hides the rest of a bird caught half behind a window's frame.
// All birds go into one mesh from fixed buffers: a frame allocates nothing.
class BirdFlockDrawer {
 public:
  static constexpr int MaxBirds = 64;
  static constexpr float Span = 0.42f;     // wing tip to wing tip, in world units
  static constexpr float FlapRate = 7.0f;  // radians of the wing beat per second
  static constexpr float Depth = 6.5f;     // in the sky layer: over the clouds, behind the hills
  static constexpr float Parallax = 0.3f;  // share of a flock's height from the camera that shows

  // The birds of `birds` seen through `panes` by a camera at `camera`; `light` (0 night .. 1 day) tones
  // the silhouettes.
  void Draw(const DrawContext& ctx, const Birds& birds, float light, eng::Vec2 camera,
            std::span<const SkyPane> panes);
  // Birds put into the mesh by the last Draw, and the commands it added (for tests).
  int DrawnBirds() const { return birds_; }
  int Drawn() const { return drawn_; }

 private:
  bool Seen(std::span<const SkyPane> panes, eng::Vec2 at) const;
  void AddBird(eng::Vec2 at, float flap, eng::Rgba colour);

  static constexpr int kVertices = 8, kIndices = 18;
  std::array<eng::MeshVertex, kVertices * MaxBirds> mesh_{};
  std::array<uint16_t, kIndices * MaxBirds> indices_{};
  size_t vertices_ = 0, indexCount_ = 0;
  int birds_ = 0;
  int drawn_ = 0;
};

}  // namespace quarn
