#pragma once
#include "game/mechanics/DiggerGameLink.hpp"

namespace quarn {

class Game;

// The game controller's answers to the heroine: noise that starts the run, items by name, and the
// missions her blows count.
class GameDiggerLink : public DiggerGameLink {
 public:
  explicit GameDiggerLink(Game& game) : game_(game) {}

  void MakeNoise(eng::Vec3 position) override;
  bool ActivateItem(const std::string& name, quarn::Digger& digger) override;
  void UpdateMissionProgress(Mission mission) override;

 private:
  Game& game_;
};

}  // namespace quarn
