#pragma once

namespace eng {
class Engine;
}

namespace quarn {

// The game's scenes by name: the main scene (the engine's first scene) with the long-lived actors,
// one scene per character ("Character" + name) and the dragon scenes, all read from content.
class MainScene {
 public:
  static constexpr const char* MainFile = "scenes/Main.scene.json";
  static constexpr const char* CharacterFolder = "characters";
  static constexpr const char* SceneSuffix = ".scene.json";

  // Registers every scene with the engine's build list; the main scene first.
  static void Register(eng::Engine& engine);
};

}  // namespace quarn
