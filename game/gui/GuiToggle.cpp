/*
 * Switches two groups of objects so that one shows while Toggle is true and the other while it is
 * false.
 */
#include "game/gui/GuiToggle.hpp"

namespace quarn {

void GuiToggle::OnStart() {
  GuiButton::OnStart();
  // Toggle may have been set as a field, without SetToggle, so the groups are matched to it here.
  UpdateToggle();
}

void GuiToggle::SetToggle(bool value) {
  Toggle = value;
  UpdateToggle();
}

void GuiToggle::UpdateToggle() {
  for (auto& o : ActiveParts)
    if (eng::SceneObject* p = o.Get()) p->SetActive(Toggle);
  for (auto& o : InactiveParts)
    if (eng::SceneObject* p = o.Get()) p->SetActive(!Toggle);
}

void GuiToggle::Describe(eng::TypeBuilder<GuiToggle>& t) {
  t.Name("GuiToggle").Base<GuiButton>();
  t.Field("ActiveParts", &GuiToggle::ActiveParts);
  t.Field("InactiveParts", &GuiToggle::InactiveParts);
  t.Field("Toggle", &GuiToggle::Toggle);
}

}  // namespace quarn
