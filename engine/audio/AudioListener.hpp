#pragma once
#include "engine/object/Component.hpp"

namespace eng {

class Engine;

// The ears of the scene. Its global pause freezes every play head of the engine's mixer while sources
// keep answering "playing" (a paused game keeps its sounds, silent, where they were).
class AudioListener : public ComponentOf<AudioListener> {
 public:
  static void Describe(TypeBuilder<AudioListener>& t) { t.Name("AudioListener").Base<Component>(); }

  static bool Paused();  // of the current engine
  static void SetPaused(bool paused);
  static bool Paused(Engine& engine);
  static void SetPaused(Engine& engine, bool paused);
};

}  // namespace eng
