/*
 * Paints the tower as flat rectangles from an output-phase system that lives while the component
 * is enabled. For each camera it adds a view, then fills every active section's background, its
 * active occupants and finally the heroine. Without a world nothing is drawn.
 */
#include "game/core/GameView.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "game/core/Game.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"
#include "game/world/WorldObjectType.hpp"

namespace quarn {

void GameView::OnEnable() {
  system_ = Owner().GetEngine().AddSystem(eng::Phase::Output, 0, [this] { Draw(); });
}

void GameView::OnDisable() {
  // The system's callback captures this component, so it must be gone before the component is.
  Owner().GetEngine().RemoveSystem(system_);
  system_ = 0;
}

eng::Rgba GameView::ColorOf(const WorldObject& wo) const {
  // The coin test comes first, so a coin keeps its colour whatever its Hermetic and Breakable
  // flags say.
  if (wo.WorldObjectType == WorldObjectType::Coin) return Coin;
  if (!wo.Hermetic) return Wall;
  return wo.Breakable ? Loose : Solid;
}

void GameView::Draw() {
  eng::Engine& engine = Owner().GetEngine();
  if (!World::HasInstance()) return;
  World& world = World::Instance();
  eng::DrawList& list = engine.FrameDrawList();
  const quarn::Digger* heroine = Game::HasInstance() ? Game::Instance().Digger.Get() : nullptr;
  eng::Camera::RenderAll(engine, [&](eng::Camera& camera) {
    eng::OrthoView v = camera.DrawView();
    v.clearColor = Clear;
    const int view = list.AddView(v);
    for (const auto& ref : world.Sections) {
      const TileMap* map = ref.Get();
      if (!map || !map->Owner().ActiveInTree()) continue;
      const eng::Vec3 origin = map->Owner().GetTransform().Position();
      const float w = float(map->Columns) * map->TileWidth, h = float(map->Rows) * map->TileHeight;
      // The section's origin is its top-left corner and y falls downwards, while the rectangle is
      // placed by its centre: an 8 by 10 section at (0, 0) is centred on (4, -5).
      list.FillRect(view, {origin.x + w * 0.5f, origin.y - h * 0.5f}, {w, h}, eng::DrawStyle{Shaft, 0, 0});
      // One scratch list serves all sections and cameras; without clearing, earlier occupants
      // could be drawn again.
      objects_.clear();
      map->CollectObjects(objects_, true);
      for (const WorldObject* wo : objects_) {
        // The heroine is left out here because she gets her own box after all sections, so none of
        // them covers her.
        if (wo == heroine || !wo->Owner().ActiveInTree()) continue;
        const eng::Vec3 p = wo->Owner().GetTransform().Position();
        list.FillRect(view, {p.x, p.y}, {0.94f, 0.94f}, eng::DrawStyle{ColorOf(*wo), 1, 0});
      }
    }
    if (heroine && heroine->Owner().ActiveInTree()) {
      const eng::Vec3 p = heroine->Owner().GetTransform().Position();
      list.FillRect(view, {p.x, p.y}, {0.8f, 0.9f}, eng::DrawStyle{Heroine, 2, 0});
    }
  });
}

void GameView::Describe(eng::TypeBuilder<GameView>& t) {
  t.Name("GameView").Base<eng::Component>();
}

}  // namespace quarn
