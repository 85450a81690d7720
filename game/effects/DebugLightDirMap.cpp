/*
 * Paints the light-direction map as one filled rectangle per texel, through a draw callback that
 * is registered while the component is enabled. Each call looks the map up afresh, takes the
 * screen size from the composite stage's first view and borrows its inset geometry and layer from
 * DebugLightMap.
 */
#include "game/effects/DebugLightDirMap.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/render/Graphics.hpp"
#include "game/core/Game.hpp"
#include "game/effects/DebugLightMap.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/LightDirectionMap.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

void DebugLightDirMap::OnEnable() {
  drawer_ = Owner().GetEngine().GetGraphics().AddDrawer(DrawLayer::Gui, [this] { Draw(); });
}

void DebugLightDirMap::OnDisable() {
  Owner().GetEngine().GetGraphics().RemoveDrawer(drawer_);
  drawer_ = 0;
  drawn_ = 0;
}

// The one set, else the game controller's, else (without a game) the first of the scene.
const LightDirectionMap* DebugLightDirMap::Map() {
  const WorldCustomizer* c = Customizer.Get();
  if (!c && Game::HasInstance()) c = Game::Instance().CurrentCustomizer.Get();
  if (!c && !Game::HasInstance()) {
    // The scene search result is kept, so the search repeats only while nothing has been found.
    if (!found_) found_ = Owner().GetEngine().FindFirstLive<WorldCustomizer>();
    c = found_.Get();
  }
  return c ? &c->LightDirMap : nullptr;
}

void DebugLightDirMap::Draw() {
  drawn_ = 0;
  const LightDirectionMap* map = Map();
  eng::DrawList& list = Owner().GetEngine().GetGraphics().Stage(eng::Graphics::Composite).list;
  // The empty test also guards the divisions by width and height below; the count is already zero
  // if drawing stops here.
  if (!map || map->Empty() || list.Views().empty()) return;
  const eng::OrthoView& screen = list.Views().at(0);
  float r[4];
  // The view is centred on the screen, so twice its position is the screen's size.
  DebugLightMap::Inset(2 * screen.position.x, 2 * screen.position.y, Size,
                       float(map->Width()) / float(map->Height()), false, r);
  const int layer = DebugLightMap::Layer;
  list.FillRect(0, {r[0], r[1]}, {r[2] + 6, r[3] + 6}, eng::DrawStyle{{20, 20, 28, 255}, layer, 1});
  // An inset 320 wide showing 32 texels gives each 10, the first centred 5 from the left edge.
  const float tw = r[2] / float(map->Width()), th = r[3] / float(map->Height());
  const float left = r[0] - r[2] / 2, bottom = r[1] - r[3] / 2;
  for (int y = 0; y < map->Height(); ++y)
    for (int x = 0; x < map->Width(); ++x, ++drawn_)
      list.FillRect(0, {left + (float(x) + 0.5f) * tw, bottom + (float(y) + 0.5f) * th}, {tw, th},
                    eng::DrawStyle{map->ColorAt(x, y), layer, 0});
}

void DebugLightDirMap::Describe(eng::TypeBuilder<DebugLightDirMap>& t) {
  t.Name("DebugLightDirMap").Base<eng::Component>();
  t.Field("Size", &DebugLightDirMap::Size).Field("Customizer", &DebugLightDirMap::Customizer);
}

}  // namespace quarn
