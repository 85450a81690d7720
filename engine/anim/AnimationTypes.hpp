#pragma once

namespace eng {

class Engine;

// Registers Animator and ClipPlayer for content loading and makes the engine's animation system.
// Call once per engine at start-up.
void RegisterAnimationTypes(Engine& engine);

}  // namespace eng
