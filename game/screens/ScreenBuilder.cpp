/*
 * Turns layout calls into scene objects in the current engine: the helpers create an object, place
 * it and add the components that draw it, hold its text or take its touches. A screen grows from
 * Root downwards, with content made through Object and the helpers on top of it; its own view
 * component follows, and then Link and Stack. Nothing is stored here, so callers keep the
 * references they get back. A smaller z lies nearer the camera.
 */
#include "game/screens/ScreenBuilder.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/seq/Sequence.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/TextFrame.hpp"

namespace quarn {

eng::SceneObject& ScreenBuilder::Root(const std::string& name, eng::Vec2 size) {
  eng::SceneObject& o = eng::Engine::Current().CreateObject(name);
  o.SetLayer(Gui::kGuiLayer);
  // If either side is zero or less there is no blocker, and the screen catches touches only
  // through its buttons.
  if (size.x > 0 && size.y > 0) {
    // The touch rectangle is content, so a hidden screen neither takes touches nor hides swipes.
    eng::SceneObject& blocker = eng::Engine::Current().CreateObject("Blocker", &o);
    blocker.SetLayer(Gui::kGuiLayer);
    // Depth 4 lies behind the screen's content, whose backdrops sit at 3 and buttons at -1, so a
    // button is reached before the blocker.
    blocker.GetTransform().SetLocalPosition({0, 0, 4});
    blocker.Add<eng::BoxCollider2D>().Size = size;
    blocker.Add<GuiView>();
  }
  return o;
}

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
  t.Style().wrapWidth = wrapWidth;
  // Light texts get a dark rim; dark ink on a light card reads better without one.
  const bool light = int(color.r) + int(color.g) + int(color.b) > 380;
  // The sum of the channels decides and alpha plays no part: Gold gives 255 + 214 + 102 = 571 and
  // gets a rim, 0.04 at size 0.5, while Ink gives 160 and gets none.
  t.Style().outline = light ? size * 0.08f : 0;
  t.Color = color;
  TextSource& s = o.Add<TextSource>();
  s.SetLocalizedKey(term);
  return s;
}

TextSource& ScreenBuilder::FitText(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                                   const std::string& term, float size, eng::Vec2 box, eng::Rgba color,
                                   eng::TextAlign align) {
  // A wrap width of 0 leaves the fitting to the frame alone; a text of size 0.5 shrinks no further
  // than 0.2.
  TextSource& s = Text(parent, name, at, term, size, color, 0, align);
  TextFrame& frame = s.Owner().Add<TextFrame>();
  frame.Size = box;
  frame.MaxSize = size;
  frame.MinSize = size * 0.4f;
  return s;
}

eng::SceneObject& ScreenBuilder::ButtonObject(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                                              eng::Vec2 size, const std::string& term, eng::Rgba color) {
  // Made directly and not through Object, because the collider's object belongs on the hit-test
  // layer; the face and label below do go through Object and land on the drawn layer.
  eng::SceneObject& o = eng::Engine::Current().CreateObject(name, &parent);
  o.SetLayer(Gui::kGuiLayer);
  o.GetTransform().SetLocalPosition(at);
  o.Add<eng::BoxCollider2D>().Size = size;
  auto& face = Object(o, "Face").Add<GuiButtonFace>();
  face.Size = size;
  face.Color = color;
  // The label sits just in front of the face at 40 % of the height, so a button 1.2 high gets text
  // of 0.48. It has no wrap width or frame, so the button's width must suit the term.
  if (!term.empty()) Text(o, "Label", {0, 0.05f, -0.1f}, term, size.y * 0.4f, White);
  return o;
}

void ScreenBuilder::Stack(GuiView& view, int zIndex) {
  view.ZIndex = zIndex;
  eng::Transform& t = view.Owner().GetTransform();
  const eng::Vec3 p = t.Position();
  // Index 20 gives z -2 and index 25 gives -2.5. The children move along and keep their depths
  // relative to the view; x and y stay, but a z set earlier is lost.
  t.SetPosition({p.x, p.y, -float(zIndex) / 10});
}

GuiButton& ScreenBuilder::Button(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                                 eng::Vec2 size, const std::string& term, eng::Rgba color) {
  return ButtonObject(parent, name, at, size, term, color).Add<GuiButton>();
}

eng::Sequence& ScreenBuilder::Sequence(eng::SceneObject& view, const std::string& name, int frames,
                                       bool loop) {
  eng::SceneObject& o = eng::Engine::Current().CreateObject(name + "Sequence", &view);
  auto& s = o.Add<eng::Sequence>();
  s.Length = frames;
  s.Loop = loop;
  return s;
}

void ScreenBuilder::Track(eng::Sequence& sequence, const std::string& path, int prop,
                          std::initializer_list<std::pair<int, eng::Vec4>> keys) {
  eng::Sequence::Track track;
  track.target = path;
  track.prop = eng::SeqProp(prop);
  // Keys are taken in the caller's order, without sorting.
  for (const auto& [frame, value] : keys) track.keys.push_back({frame, value, nullptr});
  sequence.AddTrack(std::move(track));
}

void ScreenBuilder::Link(eng::SceneObject& root) {
  for (eng::SceneObject* child : root.Children()) {
    // The walk starts at the children, so the root's own view is not told; a view hears of it
    // before the views nested below it.
    for (auto& c : child->Components())
      if (auto* view = dynamic_cast<GuiView*>(c.get())) view->OnParentChanged();
    Link(*child);
  }
}

}  // namespace quarn
