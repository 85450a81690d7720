/*
 * Registers a drawer with the engine's graphics which, when called, opens a view on the GUI
 * stage's draw list and walks the GUI tree into it. Graphics found on the way call back into
 * Sprite, NineSlice or the text layout, passing on the view and depth they were given. The
 * camera's pixel scale has to be set before that walk, since text measuring and the overlap of
 * slices depend on it.
 */
#include "game/gui/GuiPainter.hpp"

#include <cmath>

#include "engine/art/ArtLibrary.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiGraphic.hpp"

namespace quarn {

namespace {
// Order inside one depth: later in the tree draws on top.
constexpr float TreeStep = 1e-5f;
}  // namespace

GuiPainter::GuiPainter(Gui& gui) : gui_(gui), text_(gui.Owner().GetEngine()) {
  eng::Engine& engine = gui.Owner().GetEngine();
  list_ = &engine.GetGraphics().Stage(eng::Graphics::Gui).list;
  system_ = engine.GetGraphics().AddDrawer(DrawLayer::Gui, [this] { Draw(); });
}

// The drawer captured this, so it has to go before the painter does. The Gui must still be alive
// here, as it leads to the engine.
GuiPainter::~GuiPainter() {
  gui_.Owner().GetEngine().GetGraphics().RemoveDrawer(system_);
}

eng::ArtLibrary& GuiPainter::Art() {
  // Prepared on first use, so building the painter does not need the art yet.
  if (!art_) {
    eng::Engine& engine = gui_.Owner().GetEngine();
    GameArt::Prepare(engine);
    art_ = &engine.GetGraphics().Art();
  }
  return *art_;
}

int GuiPainter::FindSprite(std::string_view name) {
  return name.empty() ? -1 : Art().Find(name);
}

int GuiPainter::Layer() const {
  return DrawLayer::Gui;
}

void GuiPainter::Sprite(int view, int sprite, eng::Vec2 centre, eng::Vec2 size, eng::Rgba color,
                        float depth) {
  if (sprite < 0) return;
  const eng::ArtSprite& s = Art().Sprite(sprite);
  list_->Sprite(view, Art().PageTexture(s.page), centre, {std::abs(size.x), std::abs(size.y)},
                {color, Layer(), depth}, s.rect);
}

void GuiPainter::NineSlice(int view, int sprite, eng::Vec2 centre, eng::Vec2 size, float border,
                           float fraction, eng::Rgba color, float depth) {
  if (sprite < 0) return;
  const eng::ArtSprite& s = Art().Sprite(sprite);
  const eng::TextureId texture = Art().PageTexture(s.page);
  const float w = std::abs(size.x), h = std::abs(size.y);
  // Borders wider than half the size are cut, so opposite corners meet instead of crossing: width
  // 0.6 with border 0.4 gives 0.3.
  const float bx = std::min(border, w / 2), by = std::min(border, h / 2);
  const int cw = int(std::lround(float(s.rect.w) * fraction)),
            ch = int(std::lround(float(s.rect.h) * fraction));
  // Columns and rows: texel start and size, world start and size.
  const int tx[3] = {s.rect.x, s.rect.x + cw, s.rect.x + s.rect.w - cw};
  // Corner, middle, corner: a side of 100 texels at fraction 0.3 splits into 30, 40 and 30.
  const int tw[3] = {cw, s.rect.w - 2 * cw, cw};
  const int ty[3] = {s.rect.y, s.rect.y + ch, s.rect.y + s.rect.h - ch};  // top row first in texels
  const int th[3] = {ch, s.rect.h - 2 * ch, ch};
  const float wx[3] = {centre.x - w / 2, centre.x - w / 2 + bx, centre.x + w / 2 - bx};
  const float ww[3] = {bx, w - 2 * bx, bx};
  const float wy[3] = {centre.y + h / 2, centre.y + h / 2 - by, centre.y - h / 2 + by};  // top edge first
  const float wh[3] = {by, h - 2 * by, by};
  const eng::DrawStyle style{color, Layer(), depth};
  // Neighbouring pieces overlap by a pixel, so rounding never opens a seam between them.
  const float overlap = 1.0f / text_.PixelsPerUnit();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // A piece with no area is dropped, such as the middle when the borders use up the whole
      // size.
      if (ww[c] <= 0 || wh[r] <= 0 || tw[c] <= 0 || th[r] <= 0) continue;
      list_->Sprite(view, texture, {wx[c] + ww[c] / 2, wy[r] - wh[r] / 2}, {ww[c] + overlap, wh[r] + overlap},
                    style, {tx[c], ty[r], tw[c], th[r]});
    }
}

void GuiPainter::FollowCamera() {
  eng::Camera* camera = gui_.GuiCamera.Get();
  if (camera && camera->ActiveAndEnabled()) text_.SetPixelsPerUnit(camera->DrawView().PixelsPerUnitY());
}

void GuiPainter::Draw() {
  drawn_ = 0;
  eng::Camera* camera = gui_.GuiCamera.Get();
  if (!camera || !camera->ActiveAndEnabled()) return;
  eng::OrthoView v = camera->DrawView();
  // Keeps what is already drawn beneath the GUI.
  v.clear = false;
  text_.SetPixelsPerUnit(v.PixelsPerUnitY());
  const int view = list_->AddView(v);
  DrawTree(gui_.Owner(), view, camera->CullingMask);
}

void GuiPainter::DrawTree(eng::SceneObject& o, int view, uint32_t mask) {
  if (o.Dead() || !o.ActiveInTree()) return;
  // The mask hides this object's own graphics only; its children are still walked and tested by
  // their own layer.
  if (mask & eng::Engine::LayerMask(o.Layer()))
    for (auto& c : o.Components())
      if (!c->Dead() && c->Enabled())
        if (auto* g = dynamic_cast<GuiGraphic*>(c.get())) {
          // A smaller depth lies in front, so the third graphic at z 5 gets 4.99998 and covers the
          // first two.
          g->Draw(*this, view, o.GetTransform().Position().z - TreeStep * float(drawn_));
          ++drawn_;
        }
  for (eng::SceneObject* child : o.Children()) DrawTree(*child, view, mask);
}

}  // namespace quarn
