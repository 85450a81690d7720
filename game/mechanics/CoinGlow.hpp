#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"

namespace quarn {

class WorldObject;

// Marks an object worth many coins: its glow shows while it is intact and holds more than 20 coins.
class CoinGlow : public eng::ComponentOf<CoinGlow> {
 public:
  static constexpr int GlowAbove = 20;

  eng::Ref<eng::SceneObject> Activate;

  void OnStart() override;
  void OnFixedStep() override;

  static void Describe(eng::TypeBuilder<CoinGlow>& t);

 private:
  eng::Ref<WorldObject> wo_;
};

}  // namespace quarn
