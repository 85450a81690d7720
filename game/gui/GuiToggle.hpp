#pragma once
#include <vector>

#include "game/gui/GuiButton.hpp"

namespace quarn {

// A button with an on/off state shown by two groups of objects. It never flips itself: its screen's
// Click handler calls SetToggle.
class GuiToggle : public eng::ComponentOf<GuiToggle, GuiButton> {
 public:
  std::vector<eng::Ref<eng::SceneObject>> ActiveParts;
  std::vector<eng::Ref<eng::SceneObject>> InactiveParts;
  bool Toggle = true;

  void SetToggle(bool value);
  void UpdateToggle();

  void OnStart() override;

  static void Describe(eng::TypeBuilder<GuiToggle>& t);
};

}  // namespace quarn
