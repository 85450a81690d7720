#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/base/Vec.hpp"
#include "engine/render/Rgba.hpp"
#include "engine/text/TextStyle.hpp"

namespace eng {
class SceneObject;
class Sequence;
}  // namespace eng

namespace quarn {

class GuiButton;
class GuiView;
class TextSource;

// Builds, in the running engine, the object trees of the screens out of the GUI kit: panels, texts bound to
// terms and buttons with a face and a label, all laid out in the GUI camera's 9 x 16 design units (centre at
// the origin). Every object goes on the drawn layer; touch rectangles go on the hit-test layer.
class ScreenBuilder {
 public:
  // The screen's root object; while the screen shows, a touch rectangle of size behind its content
  // keeps touches and swipes from the run below (none for a zero size).
  static eng::SceneObject& Root(const std::string& name, eng::Vec2 size);
  static eng::SceneObject& Object(eng::SceneObject& parent, const std::string& name, eng::Vec3 at = {});
  static void Panel(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
                    eng::Rgba color);
  static void Icon(eng::SceneObject& parent, const std::string& sprite, eng::Vec3 at, float size);
  // A text bound to term; wrapWidth 0 keeps it on one line.
  static TextSource& Text(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                          const std::string& term, float size, eng::Rgba color, float wrapWidth = 0,
                          eng::TextAlign align = eng::TextAlign::Center);
  // A text of term that keeps within a box: a longer translation shrinks (down to 40 %) instead of
  // spilling out of its button or plate.
  static TextSource& FitText(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                             const std::string& term, float size, eng::Vec2 box, eng::Rgba color = White,
                             eng::TextAlign align = eng::TextAlign::Center);
  // A button object (its GuiButton is added by the caller once the content exists) with a face and
  // a label; returns the object.
  static eng::SceneObject& ButtonObject(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                                        eng::Vec2 size, const std::string& term, eng::Rgba color);
  static GuiButton& Button(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
                           const std::string& term, eng::Rgba color);

  // A named sequence of the view (a direct child "<name>Sequence"), at 30 frames per second, and a
  // track keying one property (an eng::SeqProp) of the object at path below the view.
  static eng::Sequence& Sequence(eng::SceneObject& view, const std::string& name, int frames,
                                 bool loop = false);
  static void Track(eng::Sequence& sequence, const std::string& path, int prop,
                    std::initializer_list<std::pair<int, eng::Vec4>> keys);

  // Brings a screen in front of those with a lower ZIndex: the index, and a depth to match (each step
  // of 10 a unit nearer the camera), so a dialog over another screen is drawn over it and takes the
  // touches first. Every code-built screen that can be open with another has an index of its own.
  static void Stack(GuiView& view, int zIndex);
  // Links the views below root to the screen's view, which is added last so that it finds its
  // content; call once the screen's view exists.
  static void Link(eng::SceneObject& root);

  static constexpr eng::Rgba Card{250, 246, 236, 255};
  static constexpr eng::Rgba Ink{60, 52, 48, 255};
  static constexpr eng::Rgba White{255, 255, 255, 255};
  static constexpr eng::Rgba Gold{255, 214, 102, 255};
  static constexpr eng::Rgba Shade{16, 20, 36, 200};
  static constexpr eng::Rgba Green{94, 170, 80, 255};
  static constexpr eng::Rgba Blue{78, 121, 191, 255};
  static constexpr eng::Rgba Red{196, 82, 74, 255};
  static constexpr eng::Rgba Grey{120, 120, 132, 255};
};

}  // namespace quarn
