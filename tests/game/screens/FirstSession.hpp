#pragma once
// A new player's first session played through the real input path on the game as the executable
// starts it: the splash until the game is ready, the tutorial answered hint by hint with the swipe each
// hint asks for, and then the run with its HUD. Later scripts (death, continue, lose screen) carry on
// from where this one leaves the game.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/CutsceneFrame.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {

struct FirstSession {
  explicit FirstSession(int seed = 1, const std::function<void(SaveGame&)>& prepare = {})
      : game(seed, prepare) {}

  // A registered screen by its scene name (the splash has no registry slot of its own).
  GuiView* View(const char* name) {
    if (!Gui::HasInstance()) return nullptr;
    if (GuiView* v = Gui::Views().Get(name)) return v;
    for (const auto& v : Gui::Views().All())
      if (v.Get() && v->Owner().Name() == name) return v.Get();
    return nullptr;
  }
  bool Shown(const char* name) {
    GuiView* v = View(name);
    return v && v->Visible();
  }
  Digger* Heroine() { return Game::HasInstance() ? Game::Instance().Digger.Get() : nullptr; }

  // Frames until the game is ready and the GUI is up (the splash covers them); -1 when it never was.
  int WaitReady(int maxFrames = 1200) {
    return game.RunUntil([&] { return Game::Instance().Ready() && Gui::Instance().Ready(); }, maxFrames);
  }

  // A quick stroke from the screen's centre, one event per frame (screen y grows upwards).
  void Swipe(const std::string& hint) {
    const float w = float(game.engine.ScreenWidth()), h = float(game.engine.ScreenHeight());
    eng::Vec2 from{w * 0.5f, h * 0.5f}, d{0, 0};
    if (hint == "SwipeUp") d = {0, h * 0.15f};
    if (hint == "SwipeDown") d = {0, -h * 0.15f};
    if (hint == "SwipeLeft") d = {-w * 0.3f, 0};
    if (hint == "SwipeRight") d = {w * 0.3f, 0};
    game.input.Frame({Finger(eng::InputEventType::TouchDown, from)});
    game.input.Frame({Finger(eng::InputEventType::TouchMove, from + d * 0.5f)});
    game.input.Frame({Finger(eng::InputEventType::TouchUp, from + d)});
  }

  // A tap on a GUI button where the GUI camera shows it.
  void Tap(const GuiButton& button) {
    const eng::Vec3 p =
        Gui::Instance().GuiCamera->WorldToScreenPoint(button.Owner().GetTransform().Position());
    game.input.Frame({Finger(eng::InputEventType::TouchDown, {p.x, p.y})});
    game.input.Frame({Finger(eng::InputEventType::TouchUp, {p.x, p.y})});
  }

  // A key pressed and let go, a frame each.
  void Press(eng::Key key) {
    game.input.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyDown, key)});
    game.input.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyUp, key)});
  }

  CutsceneFrame* Frame() {
    return Gui::HasInstance() ? Gui::Views().Get<CutsceneFrame>("CutsceneFrame") : nullptr;
  }
  bool IntroPlaying() { return Game::HasInstance() && Game::Instance().IntroPlaying(); }

  // Skips the intro as a player does once its frame is up and takes touches: a press on skip shows
  // the hint, a second one skips; with backKey the back key presses skip. False when no intro came.
  bool SkipIntro(bool backKey, int maxFrames = 600) {
    CutsceneFrame* frame = Frame();
    if (!frame ||
        game.RunUntil([&] { return frame->Visible() && !frame->IsPlaying() && Gui::Instance().Enabled(); },
                      maxFrames) < 0)
      return false;
    for (int press = 0; press < 2; ++press) {
      if (backKey)
        Press(eng::Key::Escape);
      else
        Tap(*frame->SkipButton());
      game.input.Frames(10);
    }
    return true;
  }

  // The hint the tutorial view shows, empty when none.
  std::string PlayingHint() {
    GuiView* v = View("TutorialView");
    if (!v || !v->Visible()) return {};
    for (const char* hint : {"SwipeUp", "SwipeDown", "SwipeRight", "SwipeLeft"})
      if (v->IsPlayingSequence(hint)) return hint;
    return {};
  }

  // Plays the tutorial as a quick player: digs straight down until the tutorial's hints show (above
  // its volume there are none), then answers each hint with its swipe, and digs down when none has
  // come for a second and a half, until the tutorial is complete. The dragon follows from above, so a
  // player who dawdles dies and meets the same hints again. Returns the hints in the order shown.
  std::vector<std::string> PlayTutorial(int maxFrames = 6000, size_t maxHints = 100) {
    std::vector<std::string> hints;
    int idle = 0;
    for (int f = 0; f < maxFrames && !SaveGame::Instance().TutorialComplete() && hints.size() < maxHints;
         ++f) {
      game.input.Frame();
      const std::string hint = PlayingHint();
      if (hint.empty()) {
        if (++idle >= (Shown("TutorialView") ? 90 : 15)) {
          Swipe("SwipeDown");
          idle = 0;
        }
        continue;
      }
      idle = 0;
      hints.push_back(hint);
      Swipe(hint);
      KeepWalking(hint);
      // Let her act on the swipe before the next hint is read.
      game.RunUntil([&] { return PlayingHint() != hint; }, 90);
    }
    return hints;
  }

  // After a sideways hint she walks one tile per swipe: a player keeps swiping that way while she
  // stands on a block she cannot break, rather than waiting for the hint again.
  void KeepWalking(const std::string& hint) {
    if (hint != "SwipeLeft" && hint != "SwipeRight") return;
    for (int i = 0; i < 4; ++i) {
      game.input.Frames(20);
      Digger* heroine = Heroine();
      if (!heroine || !World::HasInstance()) return;
      World& world = World::Instance();
      WorldObject* below = world.GetTile(world.NormalizeCoord(heroine->Coord + Coord::Down));
      if (!below || below->BreakableBy(heroine)) return;
      Swipe(hint);
    }
  }

  // Digs down the tower for a while, a swipe every third of a second.
  void DigDown(int swipes) {
    for (int i = 0; i < swipes; ++i) {
      Swipe("SwipeDown");
      game.input.Frames(17);
    }
  }

  MainGame game;
};

}  // namespace quarn::test
