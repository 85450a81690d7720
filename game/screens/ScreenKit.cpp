/*
 * Lays out screens in the engine it was given: objects are created under a parent, placed in its
 * local space and fitted with drawing, text or touch components. Root makes the objects that take
 * touches, the buttons' bodies included, and Object makes the drawn ones. The view and button
 * templates add their component last, when the children already exist. The engine reference is the
 * only state, so the engine must outlive the kit.
 */
#include "game/screens/ScreenKit.hpp"

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/seq/Sequence.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/TextFrame.hpp"

namespace quarn {

eng::SceneObject& ScreenKit::Root(const std::string& name, eng::SceneObject* parent, eng::Vec3 at,
                                  eng::Vec2 size) {
  eng::SceneObject& o = engine_.CreateObject(name, parent);
  o.SetLayer(Gui::kGuiLayer);
  o.GetTransform().SetLocalPosition(at);
  // A screen root of zero size takes no touches itself (only its buttons do).
  if (size.x > 0 && size.y > 0) o.Add<eng::BoxCollider2D>().Size = size;
  return o;
}

eng::SceneObject& ScreenKit::Object(eng::SceneObject& parent, const std::string& name, eng::Vec3 at) {
  eng::SceneObject& o = engine_.CreateObject(name, &parent);
  o.SetLayer(Gui::kUILayer);
  o.GetTransform().SetLocalPosition(at);
  return o;
}

void ScreenKit::Panel(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
                      eng::Rgba color) {
  auto& p = Object(parent, name, at).Add<GuiPanel>();
  p.Size = size;
  p.Color = color;
}

void ScreenKit::Icon(eng::SceneObject& parent, const std::string& sprite, eng::Vec3 at, float size) {
  auto& i = Object(parent, sprite, at).Add<GuiIcon>();
  i.Sprite = sprite;
  i.Size = {size, size};
}

TextSource& ScreenKit::Text(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                            const std::string& term, float size, eng::Vec2 box, eng::TextAlign align,
                            eng::Rgba color) {
  eng::SceneObject& o = Object(parent, name, at);
  GuiText& t = o.Add<GuiText>();
  t.Style().size = size;
  t.Style().align = align;
  t.Style().outline = size * 0.08f;
  t.Color = color;
  TextFrame& frame = o.Add<TextFrame>();
  frame.Size = box;
  frame.MaxSize = size;
  frame.MinSize = size * 0.4f;
  TextSource& s = o.Add<TextSource>();
  // An empty term leaves the source without a key, and the caller can fill it through the returned
  // reference.
  if (!term.empty()) s.SetLocalizedKey(term);
  return s;
}

eng::SceneObject& ScreenKit::ButtonObject(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                                          eng::Vec2 size, const std::string& term, eng::Rgba color,
                                          const std::string& icon) {
  // Root gives the button its collider and hit-test layer, so a size with a zero side would leave
  // it without a touch box.
  eng::SceneObject& o = Root(name, &parent, at, size);
  auto& face = Object(o, "Face", {0, 0, 0}).Add<GuiButtonFace>();
  face.Size = size;
  face.Color = color;
  // The icon follows the height: a button 1 high gets an icon of 0.62.
  const float iconSize = size.y * 0.62f;
  // Without an icon the label is centred and keeps 0.2 free on either side.
  float labelX = 0, labelWidth = size.x - 0.4f;
  if (!icon.empty()) {
    const bool iconOnly = term.empty();
    // An icon alone is centred; beside a label it starts 0.25 in from the left edge. For a button
    // of 5 x 1 that puts its centre at -2.5 + 0.25 + 0.31 = -1.94.
    Icon(o, icon, {iconOnly ? 0 : -size.x / 2 + 0.25f + iconSize / 2, 0, -0.1f}, iconSize);
    // The label gives up the icon's width plus 0.2 and shifts right by half of that, so its right
    // margin stays 0.2. In the 5 x 1 button it is centred at 0.41 and 3.78 wide, from -1.48 to
    // 2.3, clear of the icon's right edge at -1.63.
    labelX = (iconSize + 0.2f) / 2;
    labelWidth -= iconSize + 0.2f;
  }
  if (!term.empty())
    Text(o, "Label", {labelX, 0.05f, -0.1f}, term, size.y * 0.42f, {labelWidth, size.y * 0.8f});
  return o;
}

eng::Sequence& ScreenKit::Sequence(eng::SceneObject& view, const std::string& name, int frames, bool loop) {
  eng::SceneObject& o = engine_.CreateObject(name + "Sequence", &view);
  auto& s = o.Add<eng::Sequence>();
  s.Length = frames;
  s.Loop = loop;
  return s;
}

void ScreenKit::Track(eng::Sequence& sequence, const std::string& path, int prop,
                      std::initializer_list<std::pair<int, eng::Vec4>> keys) {
  eng::Sequence::Track track;
  track.target = path;
  track.prop = eng::SeqProp(prop);
  for (const auto& [frame, value] : keys) track.keys.push_back({frame, value, nullptr});
  sequence.AddTrack(std::move(track));
}

}  // namespace quarn
