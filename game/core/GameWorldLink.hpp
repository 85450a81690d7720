#pragma once
#include <string>
#include <vector>

#include "game/world/WorldGameLink.hpp"

namespace quarn {

class Game;

// The game controller's answers to the tower: the heroine, the chicken, the camera, run state,
// advertisements and level completion.
class GameWorldLink : public WorldGameLink {
 public:
  // Releases happen in the fixed step, which must not allocate: the scratch list is reserved up front.
  explicit GameWorldLink(Game& game) : game_(game) { released_.reserve(1024); }

  WorldEvent CurrentWorld() override;
  WorldObject* Digger() override;
  WorldObject* LiveChicken() override;
  eng::Camera* GameCamera() override;
  eng::SceneObject* ObjectOnFireParticles() override;
  bool Started() override;
  bool GuiReady() override;
  void OnLevelComplete() override;
  void ShowInterstitial() override;
  bool VideoAdShowing() override;
  void OnSectionReleased(TileMap& map) override;
  bool TutorialComplete() override;
  std::vector<std::string> OfferablePowerUps() override;
  bool ShopEnabled() override;
  bool GamePaused() override;
  void PauseGame(bool pause) override;

 private:
  Game& game_;
  std::vector<WorldObject*> released_;
};

}  // namespace quarn
