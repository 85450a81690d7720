#pragma once
#include "game/mechanics/DiggerGameLink.hpp"

namespace quarn {

class Game;

// The game controller's answers to the heroine and the cubes she meets: noise that starts the run, the
// item list, the combo and coin counters, and the missions her blows and breaks count.
class GameDiggerLink : public DiggerGameLink {
 public:
  explicit GameDiggerLink(Game& game) : game_(game) {}

  void MakeNoise(eng::Vec3 position) override;

  void NotifyBreak(WorldObject& wo, eng::Vec3 direction) override;
  int Combo() override;
  void CoinGrabbed() override;

  const std::vector<ItemDef*>& Items() override;
  ItemDef* GetItem(const std::string& name) override;
  bool ShopMode() override;
  std::string ChooseGift() override;
  bool HasPendingCharacters() override;
  void ShowTryCharacterView() override;
  void RedeemGift(const std::string& itemName) override;
  void RegisterActivatePowerupEvent(const std::string& kind) override;
  void ShowItemGet(const std::string& itemName) override;
  void RefreshPowerUpCounters() override;

 private:
  std::vector<ItemDef*> items_;  // rebuilt in place on each Items()
  Game& game_;
};

}  // namespace quarn
