#pragma once

namespace eng {

class Engine;

// Registers the physics components and the camera and renderer components with the engine, so content
// can name them, and makes the engine's physics world and camera list. Call it at start-up.
void RegisterPhysicsTypes(Engine& engine);

}  // namespace eng
