#pragma once

namespace eng {

class Engine;

// Registers the physics components and the camera and renderer components with the engine, so content
// can name them.
void RegisterPhysicsTypes(Engine& engine);

}  // namespace eng
