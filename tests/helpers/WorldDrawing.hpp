#pragma once
// The world's view as the main scene configures it, and the draw list it fills.
#include "engine/loop/Engine.hpp"
#include "engine/render/Graphics.hpp"
#include "game/effects/GameArt.hpp"
#include "game/effects/WorldView.hpp"

namespace quarn::test {

inline WorldView& AddWorldView(eng::Engine& engine, const char* name = "View") {
  WorldView& view = engine.CreateObject(name).Add<WorldView>();
  view.BackdropRecipe = "Wall";
  view.DollRecipe = "Heroine";
  view.DefaultCharacter = "Ivy";
  view.BadgeIcon = "CoinCube";
  view.Hidden = {"FinalDragonHitBox"};
  return view;
}

inline eng::DrawList& WorldList(eng::Engine& engine) {
  return engine.GetGraphics().Stage(eng::Graphics::World).list;
}

inline const eng::ArtLibrary& Art(eng::Engine& engine) {
  GameArt::Prepare(engine);
  return engine.GetGraphics().Art();
}

}  // namespace quarn::test
