#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/base/Vec.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/text/TextStyle.hpp"

namespace eng {
class Sequence;
}  // namespace eng

namespace quarn {

class GuiButton;
class GuiView;
class TextSource;

// Builds the pieces of the code-built screens in the GUI kit's flat style: plain objects on the
// drawing layer, panels, icons, framed texts that shrink to their box, and two-tone buttons with a
// label. Units are those of the GUI camera (16 tall, the origin at the screen's centre).
class ScreenKit {
 public:
  explicit ScreenKit(eng::Engine& engine) : engine_(engine) {}

  // A screen's root: an object on the hit-test layer with a touch box; T is added after build ran, so
  // its set-up sees the children.
  template <class T, class Build>
  T& View(const std::string& name, eng::SceneObject* parent, eng::Vec3 at, eng::Vec2 size, Build build) {
    eng::SceneObject& o = Root(name, parent, at, size);
    build(o);
    return o.Add<T>();
  }

  eng::SceneObject& Object(eng::SceneObject& parent, const std::string& name, eng::Vec3 at);
  void Panel(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
             eng::Rgba color);
  void Icon(eng::SceneObject& parent, const std::string& sprite, eng::Vec3 at, float size);
  // A text of the term inside a box of the given size (see TextFrame).
  TextSource& Text(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, const std::string& term,
                   float size, eng::Vec2 box, eng::TextAlign align = eng::TextAlign::Center,
                   eng::Rgba color = {255, 255, 255, 255});
  // A button with its face and a label of the term (no label when the term is empty); icon, when
  // given, sits left of the label.
  template <class T = GuiButton>
  T& Button(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
            const std::string& term, eng::Rgba color, const std::string& icon = {}) {
    return ButtonObject(parent, name, at, size, term, color, icon).template Add<T>();
  }
  // A named sequence of the view (a direct child "<name>Sequence"), at 30 frames per second.
  eng::Sequence& Sequence(eng::SceneObject& view, const std::string& name, int frames, bool loop = false);
  // A track keying one property of the object at path (below the view) at the given frames.
  static void Track(eng::Sequence& sequence, const std::string& path, int prop,
                    std::initializer_list<std::pair<int, eng::Vec4>> keys);

 private:
  eng::SceneObject& ButtonObject(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                                 eng::Vec2 size, const std::string& term, eng::Rgba color,
                                 const std::string& icon);
  eng::SceneObject& Root(const std::string& name, eng::SceneObject* parent, eng::Vec3 at, eng::Vec2 size);

  eng::Engine& engine_;
};

}  // namespace quarn
