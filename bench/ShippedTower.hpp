#pragma once
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/GameTypes.hpp"
#include "game/core/MainScene.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn::bench {

// The shipped game at level 8 on a 540 x 960 screen, a few seconds in, at the given wall-clock time
// (the time of day decides which lights burn and how the palette shades the tower).
struct ShippedTower {
  explicit ShippedTower(const char* wallClock) : engine(Config(wallClock)) {
    eng::Log::SetEchoLevel(eng::LogLevel::Error);
    RegisterGameTypes(engine);
    MainScene::Register(engine);
    SaveGame::Bind(engine.GetPrefs(), engine.WallClock());
    SaveGame::Instance().SetTutorialComplete(true);
    SaveGame::Instance().SetWorldLevel(8);
    SaveGame::Instance().Save(true);
    engine.GetScenes().LoadFirstNow();
    for (int i = 0; i < 300; ++i) engine.RunFrame();
  }
  ~ShippedTower() { SaveGame::Reset(); }
  static eng::EngineConfig Config(const char* wallClock) {
    eng::EngineConfig c;
    c.screenWidth = 540;
    c.screenHeight = 960;
    c.seed = 5;
    c.wallClockStart = wallClock;
    return c;
  }
  eng::Engine engine;
};

}  // namespace quarn::bench
