/*
 * Computes a fading opacity from the real time passed since Play and fills the screen with `Color`
 * at that opacity. The drawer is registered while the component is enabled, and it draws nothing
 * once the strength reaches 0.
 */
#include "game/effects/ScreenFlash.hpp"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.hpp"
#include "engine/render/Graphics.hpp"
#include "game/effects/DrawLayer.hpp"

namespace quarn {

void ScreenFlash::Play() {
  started_ = Owner().GetEngine().RealTime();
}

float ScreenFlash::Strength() const {
  // `started_` is -1 until the first Play, so nothing shows before it. The Duration test also
  // keeps the division below from dividing by zero.
  if (started_ < 0 || Duration <= 0) return 0;
  const double t = (Owner().GetEngine().RealTime() - started_) / double(Duration);
  return float(std::clamp(1.0 - t, 0.0, 1.0));
}

bool ScreenFlash::Showing() const {
  return Strength() > 0;
}

void ScreenFlash::OnEnable() {
  // The callback holds `this`, so OnDisable has to remove it before the component goes away.
  drawer_ = Owner().GetEngine().GetGraphics().AddDrawer(DrawLayer::Gui, [this] { Draw(); });
}

void ScreenFlash::OnDisable() {
  Owner().GetEngine().GetGraphics().RemoveDrawer(drawer_);
  drawer_ = 0;
}

void ScreenFlash::Draw() {
  const float strength = Strength();
  if (strength <= 0) return;
  eng::Graphics& g = Owner().GetEngine().GetGraphics();
  eng::DrawList& list = g.Stage(eng::Graphics::Composite).list;
  const eng::OrthoView& screen = list.Views().at(0);
  eng::Rgba c = Color;
  c.a = uint8_t(std::lround(float(Color.a) * strength));
  // The rectangle is centred on the view's position and twice as large, so it runs from 0 to 2 *
  // position: a position of (270, 480) covers 540 x 960.
  list.FillRect(0, screen.position, {2 * screen.position.x, 2 * screen.position.y}, eng::DrawStyle{c, 0, 0});
}

void ScreenFlash::Describe(eng::TypeBuilder<ScreenFlash>& t) {
  t.Name("ScreenFlash").Base<eng::Component>();
  t.Field("Duration", &ScreenFlash::Duration);
  t.Method("Play", &ScreenFlash::Play);
}

}  // namespace quarn
