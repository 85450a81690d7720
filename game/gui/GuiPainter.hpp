#pragma once
#include <string_view>

#include "engine/base/Vec.hpp"
#include "engine/render/DrawList.hpp"
#include "game/gui/GuiTextLayout.hpp"

namespace eng {
class ArtLibrary;
class SceneObject;
}  // namespace eng

namespace quarn {

class Gui;

// Draws the GUI through the GUI camera into the frame's draw list, after the world: walks the GUI
// root's tree (parents before children, inactive branches skipped) and lets each graphic draw itself
// on the GUI layer, ordered by world depth. A static screen allocates nothing per frame.
class GuiPainter {
 public:
  explicit GuiPainter(Gui& gui);
  ~GuiPainter();
  GuiPainter(const GuiPainter&) = delete;
  GuiPainter& operator=(const GuiPainter&) = delete;

  GuiTextLayout& Text() { return text_; }
  eng::DrawList& List() { return *list_; }
  eng::ArtLibrary& Art();
  int FindSprite(std::string_view name);

  // A sprite at its world centre and size (negative sizes mirror nothing: only the magnitude counts).
  void Sprite(int view, int sprite, eng::Vec2 centre, eng::Vec2 size, eng::Rgba color, float depth);
  // A 9-slice: corners of `border` world units taken from `fraction` of the sprite's side.
  void NineSlice(int view, int sprite, eng::Vec2 centre, eng::Vec2 size, float border, float fraction,
                 eng::Rgba color, float depth);

  int Layer() const;
  int DrawnGraphics() const { return drawn_; }

  void Draw();
  // Takes the GUI camera's scale for measuring texts, so a text measured in a frame that is not drawn
  // (a headless frame) has the size it will be drawn at.
  void FollowCamera();

 private:
  void DrawTree(eng::SceneObject& object, int view, uint32_t mask);

  Gui& gui_;
  eng::DrawList* list_ = nullptr;
  eng::ArtLibrary* art_ = nullptr;
  GuiTextLayout text_;
  int system_ = 0;
  int drawn_ = 0;
};

}  // namespace quarn
