/*
 * Starts each link from the engine's configured launch URL and finds the per-engine instance
 * through EngineLocal.
 */
#include "engine/platform/LaunchLink.hpp"

#include "engine/physics/EngineLocal.hpp"

namespace eng {

LaunchLink::LaunchLink(Engine& engine) : url_(engine.Config().profile.launchUrl) {}

LaunchLink& LaunchLink::Of(Engine& engine) {
  return EngineLocal<LaunchLink>::Of(engine);
}

}  // namespace eng
