#pragma once
#include <string>

#include "engine/render/DrawList.hpp"

namespace eng {

// One output stage: a draw list and the picture it is drawn into. An off-screen stage renders into a
// render target of the screen's size divided by `divisor` (rounded up); an on-screen one draws
// straight into the screen over what the stages before it left there.
struct RenderStage {
  std::string name;
  int divisor = 1;
  bool offscreen = true;
  int width = 0, height = 0;
  DrawList list;
  TextureId target = 0;  // on the bound output; 0 before binding and for on-screen stages
};

}  // namespace eng
