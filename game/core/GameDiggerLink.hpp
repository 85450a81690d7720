#pragma once
#include "game/mechanics/DiggerGameLink.hpp"

namespace quarn {

class Game;

// The game controller's answers to the heroine and the cubes she meets: noise that starts the run, the
// item list by name, the combo and coin counters, and the missions her blows and breaks count.
class GameDiggerLink : public DiggerGameLink {
 public:
  explicit GameDiggerLink(Game& game) : game_(game) {}

  void MakeNoise(eng::Vec3 position) override;
  bool ActivateItem(const std::string& name, quarn::Digger& digger) override;
  void UpdateMissionProgress(Mission mission) override;

  void NotifyBreak(WorldObject& wo, eng::Vec3 direction) override;
  int Combo() override;
  void CoinGrabbed() override;
  eng::SceneObject* ObjectOnFireParticles() override;

  std::vector<std::string> ItemNames() override;
  bool HasItem(const std::string& name) override;
  int ItemCost(const std::string& name) override;
  int ItemActualCost(const std::string& name) override;
  bool ItemIsBomb(const std::string& name) override;
  bool ItemActive(const std::string& name, quarn::Digger& digger) override;
  bool ItemRedundant(const std::string& name, const std::vector<std::string>& chosen,
                     quarn::Digger* digger) override;
  eng::SceneObject* ItemIcon(const std::string& name) override;
  bool ShopMode() override;

 private:
  Game& game_;
};

}  // namespace quarn
