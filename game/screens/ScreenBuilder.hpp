#pragma once
#include <string>

#include "engine/base/Vec.hpp"
#include "engine/render/Rgba.hpp"
#include "engine/text/TextStyle.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

class GuiButton;
class TextSource;

// Lays out a screen's parts in code from the GUI kit: panels, icons, localised texts and buttons with
// touch rectangles, each on the layer the painter or the hit test reads.
class ScreenBuilder {
 public:
  static eng::SceneObject& Object(eng::SceneObject& parent, const std::string& name, eng::Vec3 at);
  static void Panel(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
                    eng::Rgba color);
  static void Icon(eng::SceneObject& parent, const std::string& sprite, eng::Vec3 at, float size);
  static TextSource& Text(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                          const std::string& term, float size, eng::Rgba color, float wrapWidth = 0,
                          eng::TextAlign align = eng::TextAlign::Center);
  static GuiButton& Button(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, eng::Vec2 size,
                           const std::string& term, eng::Rgba color);
};

}  // namespace quarn
