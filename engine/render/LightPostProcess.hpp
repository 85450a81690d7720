#pragma once
#include <array>
#include <cstddef>

#include "engine/render/DrawList.hpp"

namespace eng {

// Softening the light map after its lights are drawn: bleed passes spread light a few texels into the
// shadows around it, blur passes smooth what is left, each an average of the texel and four
// neighbours. Passes ping-pong between the map and a temporary of its size: even passes read the map
// and write the temporary, odd ones the other way; after an odd number of passes a plain copy brings
// the result back into the map.
class LightPostProcess {
 public:
  enum class Kind { Bleed, Blur, Copy };
  struct Pass {
    Kind kind;
    bool intoTemporary;  // map -> temporary; otherwise temporary -> map
  };
  static constexpr int MaxPasses = 16;
  static constexpr int BleedReach = 2;  // texels
  static constexpr int BlurReach = 1;

  // The passes for `bleeds` bleed and `blurs` blur passes (each clamped to [0, MaxPasses / 2]); the
  // count written to `out`.
  static int Plan(int bleeds, int blurs, std::array<Pass, MaxPasses + 1>& out);

  void SetPasses(int bleeds, int blurs);
  int Bleeds() const { return bleeds_; }
  int Blurs() const { return blurs_; }
  bool Active() const { return bleeds_ + blurs_ > 0; }

  // Builds the pass lists for a map of this size (when the stage targets are made).
  void Prepare(int width, int height);
  // The list that draws pass `pass` from `from` (a render target of the map's size).
  const DrawList& ListFor(const Pass& pass, TextureId from);

 private:
  static void Build(DrawList& list, int width, int height, int reach);
  int bleeds_ = 0, blurs_ = 0;
  DrawList bleed_, blur_, copy_;
};

}  // namespace eng
