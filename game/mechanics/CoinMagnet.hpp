#pragma once
#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "game/world/Coord.hpp"

namespace quarn {

class WorldObject;

// The coin magnet on the heroine: each time she enters a cell it collects the coins directly to her
// right, left and above. A coin below her is hers by stepping or falling onto it.
class CoinMagnet : public eng::ComponentOf<CoinMagnet> {
 public:
  void OnStart() override;
  void OnFrame() override;
  void HitCoin(eng::Vec3 direction);

  static void Describe(eng::TypeBuilder<CoinMagnet>& t);

 private:
  eng::Ref<WorldObject> wo_;
  Coord lastCoord_ = Coord::None;
};

}  // namespace quarn
