#include "game/screens/ScreenBuilder.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

eng::SceneObject& ScreenBuilder::Object(eng::SceneObject& parent, const std::string& name, eng::Vec3 at) {
  eng::SceneObject& o = eng::Engine::Current().CreateObject(name, &parent);
  o.SetLayer(Gui::kUILayer);
  o.GetTransform().SetLocalPosition(at);
  return o;
}

void ScreenBuilder::Panel(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
                          eng::Rgba color) {
  auto& p = Object(parent, name, at).Add<GuiPanel>();
  p.Size = size;
  p.Color = color;
}

void ScreenBuilder::Icon(eng::SceneObject& parent, const std::string& sprite, eng::Vec3 at, float size) {
  auto& i = Object(parent, sprite, at).Add<GuiIcon>();
  i.Sprite = sprite;
  i.Size = {size, size};
}

TextSource& ScreenBuilder::Text(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                                const std::string& term, float size, eng::Rgba color, float wrapWidth,
                                eng::TextAlign align) {
  eng::SceneObject& o = Object(parent, name, at);
  GuiText& t = o.Add<GuiText>();
  t.Style().size = size;
  t.Style().align = align;
  t.Style().outline = size * 0.08f;
  t.Style().wrapWidth = wrapWidth;
  t.Color = color;
  TextSource& s = o.Add<TextSource>();
  s.SetLocalizedKey(term);
  return s;
}

GuiButton& ScreenBuilder::Button(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                                 eng::Vec2 size, const std::string& term, eng::Rgba color) {
  eng::SceneObject& o = eng::Engine::Current().CreateObject(name, &parent);
  o.SetLayer(Gui::kGuiLayer);
  o.GetTransform().SetLocalPosition(at);
  o.Add<eng::BoxCollider2D>().Size = size;
  auto& face = Object(o, "Face", {0, 0, 0}).Add<GuiButtonFace>();
  face.Size = size;
  face.Color = color;
  Text(o, "Label", {0, 0.05f, -0.1f}, term, size.y * 0.42f, {255, 255, 255, 255});
  return o.Add<GuiButton>();
}

}  // namespace quarn
