#pragma once
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/render/Rgba.hpp"

namespace quarn {

class WorldObject;

// Draws the tower through every enabled camera until the tiles have their own art: each placed
// section's occupants as flat boxes coloured by kind, the heroine on top.
class GameView : public eng::ComponentOf<GameView> {
 public:
  eng::Rgba Clear{18, 20, 30, 255};
  eng::Rgba Wall{70, 64, 84, 255};
  eng::Rgba Solid{120, 104, 92, 255};
  eng::Rgba Loose{150, 110, 70, 255};
  eng::Rgba Coin{240, 200, 60, 255};
  eng::Rgba Heroine{230, 90, 140, 255};
  eng::Rgba Shaft{34, 36, 52, 255};

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<GameView>& t);

 private:
  void Draw();
  eng::Rgba ColorOf(const WorldObject& wo) const;
  int system_ = 0;
  std::vector<WorldObject*> objects_;
};

}  // namespace quarn
