#pragma once
#include "engine/object/Component.hpp"
#include "game/world/WorldEvent.hpp"

namespace quarn {

// Shows its object only in the tower it belongs to: the object's name is the tower's scene name
// ("Default", "Gothic").
class WorldEnabler : public eng::ComponentOf<WorldEnabler> {
 public:
  static const char* SceneName(WorldEvent e);
  void Activate();

  void OnStart() override { Activate(); }
  static void Describe(eng::TypeBuilder<WorldEnabler>& t);
};

}  // namespace quarn
