#pragma once
#include <string>
#include <vector>

#include "game/world/WorldEvent.hpp"

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

namespace quarn {

class WorldObject;
class TileMap;

// What the world asks of the game controller and the other actors that are not part of the tower: the
// heroine, the chicken, the game camera, run state, advertisements and the loading view. The game
// controller installs its implementation with World::SetGameLink; without one the world answers
// with a neutral default (no heroine, no camera, run not started) and never reports a level complete.
class WorldGameLink {
 public:
  virtual ~WorldGameLink() = default;
  virtual WorldEvent CurrentWorld() { return WorldEvent::Default; }
  virtual WorldObject* Digger() { return nullptr; }
  // A live, unbroken chicken companion, or null.
  virtual WorldObject* LiveChicken() { return nullptr; }
  virtual eng::Camera* GameCamera() { return nullptr; }
  // The template of the fire that follows a burning object's shape; null when there is none. Blocks
  // catch fire while the heroine is away too (swapped, dead), so the template is the game's, not hers.
  virtual eng::SceneObject* ObjectOnFireParticles() { return nullptr; }
  virtual bool Started() { return false; }
  virtual bool GuiReady() { return false; }
  virtual void OnLevelComplete() {}
  virtual void ShowInterstitial() {}
  virtual bool VideoAdShowing() { return false; }
  // A section above the screen is released: its enemies still alive count as left alive in the level.
  virtual void OnSectionReleased(TileMap&) {}
  virtual bool TutorialComplete() { return true; }
  // Power-up kinds the player owns that a selector section may offer (enumeration order, without BombX3
  // and the kind of the gift item on offer).
  virtual std::vector<std::string> OfferablePowerUps() { return {}; }
  virtual bool ShopEnabled() { return false; }
  // Game-time pause used while a load runs behind the loading view or a video plays.
  virtual bool GamePaused() { return false; }
  virtual void PauseGame(bool) {}
  virtual bool PauseViewVisible() { return false; }
  virtual void ShowLoadingView(bool) {}
  virtual bool LoadingViewVisible() { return false; }
};

}  // namespace quarn
