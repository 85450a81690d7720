#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/OrthoView.hpp"
#include "engine/text/RichText.hpp"
#include "engine/text/TextStyle.hpp"

namespace eng {

using TextureId = int;  // 0: none

enum class DrawKind { FillRect, OutlineRect, Line, FillCircle, OutlineCircle, Sprite, Text, Triangles };
// How a command's colour meets what is already drawn: straight alpha, added light, multiplied (a
// light map over the scene), or copied as it is (a stage's picture into the next).
enum class BlendMode : uint8_t { Normal, Additive, Multiply, Opaque };

// Colour and order of one command. Lower layers draw first; inside a layer larger depth (farther
// from the camera) draws first; ties keep the order of submission.
struct DrawStyle {
  Rgba color;
  int layer = 0;
  float depth = 0.0f;
  BlendMode blend = BlendMode::Normal;
};

// A part of a texture in texels, origin top-left; a zero size means the whole texture.
struct TexRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A corner of a triangle mesh in world units, with its own colour (blended across the triangle).
struct MeshVertex {
  Vec2 position;
  Rgba color;
};

struct DrawCommand {
  DrawKind kind = DrawKind::FillRect;
  int view = 0;
  DrawStyle style;
  Vec2 a;  // rect and sprite: centre; line: start; circle: centre; text: anchor
  Vec2 b;  // rect and sprite: size; line: end; circle: (radius, 0)
  TextureId texture = 0;
  TexRect source;
  float rotation = 0;  // sprite: degrees counter-clockwise about its centre
  bool flipX = false;  // sprite: mirrored left to right
  uint32_t textOffset = 0, textLength = 0;
  uint32_t textStyle = 0;  // text: index of its style and colour spans
  uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // triangles
  uint32_t sequence = 0;
};

// One frame's drawing in world space, for a backend to render: the views (cameras) in drawing
// order and the commands, each for one view. Cleared and refilled every frame; after warm-up
// refilling allocates nothing.
class DrawList {
 public:
  DrawList();

  void Clear();
  int AddView(const OrthoView& view);
  const std::vector<OrthoView>& Views() const { return views_; }
  const std::vector<DrawCommand>& Commands() const { return commands_; }

  void FillRect(int view, Vec2 centre, Vec2 size, const DrawStyle& style);
  void OutlineRect(int view, Vec2 centre, Vec2 size, const DrawStyle& style);
  void Line(int view, Vec2 from, Vec2 to, const DrawStyle& style);
  void FillCircle(int view, Vec2 centre, float radius, const DrawStyle& style);
  void OutlineCircle(int view, Vec2 centre, float radius, const DrawStyle& style);
  // The style's colour tints the texture.
  void Sprite(int view, TextureId texture, Vec2 centre, Vec2 size, const DrawStyle& style,
              TexRect source = {});
  // The same, turned by `rotation` degrees counter-clockwise about its centre and optionally mirrored.
  void SpriteTurned(int view, TextureId texture, Vec2 centre, Vec2 size, float rotation, bool flipX,
                    const DrawStyle& style, TexRect source = {});
  // A text laid out in `style`, whose sizes (font size, outline, wrap width) are in the view's world
  // units; the anchor is the text box's vertical middle at its left, centre or right (the style's
  // alignment). The style's colour is the command's colour; `spans` colour stretches of the text
  // instead (see RichText), their alpha scaled by the style's.
  void Text(int view, std::string_view text, Vec2 anchor, const TextStyle& style, int layer = 0,
            float depth = 0, std::span<const TextColorSpan> spans = {});

  // Triangles, three indices each into `vertices`; the style's colour tints the vertex colours.
  void Triangles(int view, std::span<const MeshVertex> vertices, std::span<const uint16_t> indices,
                 const DrawStyle& style);
  std::span<const MeshVertex> VerticesOf(const DrawCommand& c) const {
    return std::span<const MeshVertex>(vertices_).subspan(c.firstVertex, c.vertexCount);
  }
  std::span<const uint16_t> IndicesOf(const DrawCommand& c) const {
    return std::span<const uint16_t>(indices_).subspan(c.firstIndex, c.indexCount);
  }

  std::string_view TextOf(const DrawCommand& c) const {
    return std::string_view(text_).substr(c.textOffset, c.textLength);
  }
  const TextStyle& TextStyleOf(const DrawCommand& c) const { return texts_[c.textStyle].style; }
  std::span<const TextColorSpan> TextSpansOf(const DrawCommand& c) const {
    const TextEntry& e = texts_[c.textStyle];
    return std::span<const TextColorSpan>(spans_).subspan(e.firstSpan, e.spanCount);
  }

  // Points a sprite at another texture (a stage's target, known only once an output is bound).
  void SetTexture(uint32_t command, TextureId texture) { commands_.at(command).texture = texture; }

  // Command indices in drawing order: by view, then layer, depth and submission.
  void DrawOrder(std::vector<uint32_t>& out) const;

 private:
  DrawCommand& Push(DrawKind kind, int view, const DrawStyle& style);

  std::vector<OrthoView> views_;
  std::vector<DrawCommand> commands_;
  std::string text_;
  struct TextEntry {
    TextStyle style;
    uint32_t firstSpan = 0, spanCount = 0;
  };
  std::vector<TextEntry> texts_;
  std::vector<TextColorSpan> spans_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint16_t> indices_;
};

}  // namespace eng
