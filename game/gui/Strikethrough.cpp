/*
 * Stretches a bar to the measured width of a text and switches it on or off. Show does nothing
 * without a bar, a text source or the GUI.
 */
#include "game/gui/Strikethrough.hpp"

#include "engine/object/SceneObject.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

void Strikethrough::Show() {
  eng::SceneObject* bar = Cube.Get();
  TextSource* source = Text.Get();
  if (!bar || !source || !Gui::HasInstance()) return;
  if (GuiText* text = source->Target()) {
    // Writes a pending change into the text first, otherwise the width would be that of the old
    // wording.
    source->Apply();
    eng::Transform& t = bar->GetTransform();
    eng::Vec3 s = t.LocalScale();
    s.x = text->TextSize(Gui::Instance().Painter().Text()).x;
    t.SetLocalScale(s);
  }
  // Shown even when the source has no text to measure, then with the width it had.
  bar->SetActive(true);
}

void Strikethrough::Clear() {
  if (eng::SceneObject* bar = Cube.Get()) bar->SetActive(false);
}

void Strikethrough::Describe(eng::TypeBuilder<Strikethrough>& t) {
  t.Name("Strikethrough").Base<eng::Component>();
  t.Field("Text", &Strikethrough::Text);
  t.Field("Cube", &Strikethrough::Cube);
}

}  // namespace quarn
