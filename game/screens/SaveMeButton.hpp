#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"

namespace quarn {

class TextSource;

// One offer button of the save-me view: a video icon, or the heart price of a continue.
class SaveMeButton : public eng::ComponentOf<SaveMeButton, GuiButton> {
 public:
  eng::Ref<eng::SceneObject> AdContainer;
  eng::Ref<eng::SceneObject> HeartsContainer;
  eng::Ref<TextSource> HeartsText;  // "C"

  void ConfigureAd();
  void ConfigureHearts(int cost);

  static void Describe(eng::TypeBuilder<SaveMeButton>& t);
};

}  // namespace quarn
