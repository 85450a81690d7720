#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// Fills the engine's art registries from the content folder once: the art recipes of "art/", built
// into atlases, and the light ramps of "textures/ramps.json" (a ramp is a list of colours from dark
// to light, registered as a texture by its name). Drawing reads them through the engine's Graphics.
struct GameArt {
  static void Prepare(eng::Engine& engine);
};

}  // namespace quarn
