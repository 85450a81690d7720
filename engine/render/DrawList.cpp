/*
 * Records a frame's draw calls as flat commands that point into shared arrays by offset and count.
 * Each drawing method goes through Push, which checks the view and stamps the sequence, and then
 * the fields its kind needs are filled in. AddView therefore has to come before any command for
 * that view. Text, colour spans, vertices and indices are appended to arrays of their own, so the
 * offsets stay good as those grow, until Clear empties everything together.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <stdexcept>

namespace eng {

DrawList::DrawList() {
  views_.reserve(4);
  commands_.reserve(4096);  // a busy tower with particles in flight stays well inside
  text_.reserve(4096);
  texts_.reserve(64);
  spans_.reserve(64);
  vertices_.reserve(8192);  // a few dozen light fans
  indices_.reserve(16384);
}

void DrawList::Clear() {
  views_.clear();
  commands_.clear();
  text_.clear();
  texts_.clear();
  spans_.clear();
  vertices_.clear();
  indices_.clear();
}

// The number is the view's place in views_, so the first view after a Clear is 0.
int DrawList::AddView(const OrthoView& view) {
  views_.push_back(view);
  return int(views_.size() - 1);
}

// The reference points into commands_, so it holds only until the next push, which may move the
// array.
DrawCommand& DrawList::Push(DrawKind kind, int view, const DrawStyle& style) {
  if (view < 0 || view >= int(views_.size())) throw std::out_of_range("DrawList: no such view");
  DrawCommand& c = commands_.emplace_back();
  c.kind = kind;
  c.view = view;
  c.style = style;
  // Equal to the command's own index, hence unique; DrawOrder settles ties with it.
  c.sequence = uint32_t(commands_.size() - 1);
  return c;
}

void DrawList::FillRect(int view, Vec2 centre, Vec2 size, const DrawStyle& style) {
  DrawCommand& c = Push(DrawKind::FillRect, view, style);
  c.a = centre;
  c.b = size;
}

void DrawList::OutlineRect(int view, Vec2 centre, Vec2 size, const DrawStyle& style) {
  DrawCommand& c = Push(DrawKind::OutlineRect, view, style);
  c.a = centre;
  c.b = size;
}

void DrawList::Line(int view, Vec2 from, Vec2 to, const DrawStyle& style) {
  DrawCommand& c = Push(DrawKind::Line, view, style);
  c.a = from;
  c.b = to;
}

void DrawList::FillCircle(int view, Vec2 centre, float radius, const DrawStyle& style) {
  DrawCommand& c = Push(DrawKind::FillCircle, view, style);
  c.a = centre;
  c.b = {radius, 0};
}

void DrawList::OutlineCircle(int view, Vec2 centre, float radius, const DrawStyle& style) {
  DrawCommand& c = Push(DrawKind::OutlineCircle, view, style);
  c.a = centre;
  c.b = {radius, 0};
}

void DrawList::Sprite(int view, TextureId texture, Vec2 centre, Vec2 size, const DrawStyle& style,
                      TexRect source) {
  DrawCommand& c = Push(DrawKind::Sprite, view, style);
  c.texture = texture;
  c.a = centre;
  c.b = size;
  c.source = source;
}

void DrawList::SpriteTurned(int view, TextureId texture, Vec2 centre, Vec2 size, float rotation, bool flipX,
                            const DrawStyle& style, TexRect source) {
  Sprite(view, texture, centre, size, style, source);
  // Sprite has just pushed its command, so back() is that one.
  commands_.back().rotation = rotation;
  commands_.back().flipX = flipX;
}

void DrawList::Text(int view, std::string_view text, Vec2 anchor, const TextStyle& style, int layer,
                    float depth, std::span<const TextColorSpan> spans) {
  DrawCommand& c = Push(DrawKind::Text, view, DrawStyle{style.color, layer, depth});
  c.a = anchor;
  c.textStyle = uint32_t(texts_.size());
  // The span start is taken before the spans are appended: with 3 stored and 2 passed, the entry
  // records start 3, count 2.
  texts_.push_back({style, uint32_t(spans_.size()), uint32_t(spans.size())});
  spans_.insert(spans_.end(), spans.begin(), spans.end());
  c.textOffset = uint32_t(text_.size());
  c.textLength = uint32_t(text.size());
  text_.append(text);
}

void DrawList::Triangles(int view, std::span<const MeshVertex> vertices, std::span<const uint16_t> indices,
                         const DrawStyle& style) {
  // Checked before Push, so a bad index throws with the list unchanged.
  for (uint16_t i : indices)
    if (i >= vertices.size()) throw std::out_of_range("DrawList: triangle index past its vertices");
  DrawCommand& c = Push(DrawKind::Triangles, view, style);
  c.firstVertex = uint32_t(vertices_.size());
  c.vertexCount = uint32_t(vertices.size());
  c.firstIndex = uint32_t(indices_.size());
  // Rounded down to whole triangles: 7 indices give 6.
  c.indexCount = uint32_t(indices.size() / 3 * 3);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Indices stay relative to the command's own first vertex; they are not shifted by firstVertex.
  indices_.insert(indices_.end(), indices.begin(), indices.begin() + c.indexCount);
}

void DrawList::DrawOrder(std::vector<uint32_t>& out) const {
  out.resize(commands_.size());
  for (uint32_t i = 0; i < out.size(); ++i) out[i] = i;
  // std::sort is not stable, so the unique sequence is what keeps equal layers and depths in
  // submission order.
  std::sort(out.begin(), out.end(), [&](uint32_t x, uint32_t y) {
    const DrawCommand& a = commands_[x];
    const DrawCommand& b = commands_[y];
    if (a.view != b.view) return a.view < b.view;
    if (a.style.layer != b.style.layer) return a.style.layer < b.style.layer;
    if (a.style.depth != b.style.depth) return a.style.depth > b.style.depth;
    return a.sequence < b.sequence;
  });
}

}  // namespace eng
