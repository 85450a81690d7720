#pragma once
#include <string>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

// A short banner naming the character in play; it goes once the run is under way and the heroine has
// left the first section. Only the GUI data opens it; the character deal hides it.
class CharacterDealMessageView : public eng::ComponentOf<CharacterDealMessageView, GuiView> {
 public:
  static constexpr float ShownAtLeast = 4;  // seconds of game time

  eng::Ref<TextSource> Name;

  void ShowAnimated() override;

  void OnFrame() override;
  static void Describe(eng::TypeBuilder<CharacterDealMessageView>& t);

 protected:
  void Setup() override;

 private:
  std::string language_;  // of the shown name
  void Build();
  eng::Routine HideWhenUnderWay();

  eng::RoutineHandle wait_;
  bool built_ = false;
};

}  // namespace quarn
