#pragma once
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

// The cover over the game while it loads: the first splash at launch, the second one each time the
// game reloads (restart, tower switch, adopted cloud save). It runs by itself for the life of the view.
class Splash : public eng::ComponentOf<Splash, GuiView> {
 public:
  eng::Ref<eng::SceneObject> FirstSplash, SecondSplash;

  void OnStart() override;
  static void Describe(eng::TypeBuilder<Splash>& t);

 private:
  eng::Routine Run();
  void Cover(bool second);
};

}  // namespace quarn
