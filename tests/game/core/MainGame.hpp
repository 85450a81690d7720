#pragma once
// The game as the executable starts it: the main scene from the project's content, driven frame by
// frame with raw events, and a save prepared before the first frame.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Guid.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/GameTypes.hpp"
#include "game/core/Game.hpp"
#include "game/core/MainScene.hpp"
#include "game/progression/SaveGame.hpp"
#include "tests/game/core/InputScript.hpp"

namespace quarn::test {

struct MainGame {
  static eng::EngineConfig Config(int seed, const char* date = nullptr, const std::string& saveDir = {},
                                  std::pair<int, int> screen = {}) {
    eng::EngineConfig c;
    if (screen.first > 0) c.screenWidth = screen.first, c.screenHeight = screen.second;
    c.seed = seed;
    c.saveDir = saveDir;
    c.manualClock = true;
    if (date) c.wallClockStart = date;
    return c;
  }

  // prepare runs on the save before the main scene is built.
  // saveDir: where preferences and the per-user files live (memory only when empty).
  explicit MainGame(int seed = 1, const std::function<void(SaveGame&)>& prepare = {},
                    const char* date = nullptr, const std::string& saveDir = {},
                    std::pair<int, int> screen = {})
      : engine(Config(seed, date, saveDir, screen)), input(engine) {
    RegisterGameTypes(engine);
    MainScene::Register(engine);
    if (prepare) {
      SaveGame::Bind(engine.GetPrefs(), engine.WallClock());
      prepare(SaveGame::Instance());
      SaveGame::Instance().Save(true);
    }
    engine.GetScenes().LoadFirstNow();
  }
  ~MainGame() { SaveGame::Reset(); }

  Game& game() { return Game::Instance(); }

  // The gift of the day follows the player's id and the date: a test that depends on which kind it is
  // fixes both (the id in its prepare step, the date as the clock's start).
  static void FixPlayer(SaveGame& s) {
    s.SetIdSource([] { return eng::Guid::FromRandomBits(1, 2); });
    (void)s.UserId();
  }
  static constexpr const char* FixedDay = "2026-06-01T12:00";

  // Frames run until pred holds (checked after each frame); -1 when it never did.
  int RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
      input.Frame();
      if (pred()) return i;
    }
    return -1;
  }

  // A quick downward stroke across a third of the screen, one event per frame.
  void SwipeDown() {
    const float x = float(engine.ScreenWidth()) * 0.5f, h = float(engine.ScreenHeight());
    input.Frame({Finger(eng::InputEventType::TouchDown, {x, h * 0.6f})});
    input.Frame({Finger(eng::InputEventType::TouchMove, {x, h * 0.45f})});
    input.Frame({Finger(eng::InputEventType::TouchUp, {x, h * 0.3f})});
  }

  eng::Engine engine;
  InputScript input;
};

}  // namespace quarn::test
