#include "app/AutoplaySession.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/coro/RoutineScheduler.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/Game.hpp"
#include "game/enemies/FinalDragon.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiView.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/CharacterFreeView.hpp"
#include "game/screens/CharacterGetView.hpp"
#include "game/screens/CutsceneFrame.hpp"
#include "game/screens/LoseMissionsView.hpp"
#include "game/screens/LoseView.hpp"
#include "game/screens/SaveMeView.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldLevelSource.hpp"

namespace quarn {

AutoplaySession::AutoplaySession(eng::Engine& engine, AutoplayBot::Kind kind, int32_t seed, uint64_t runs,
                                 uint64_t runFrameLimit)
    : engine_(engine),
      bot_(kind, uint32_t(seed)),
      seed_(seed),
      runCount_(runs),
      runFrameLimit_(runFrameLimit) {}

void AutoplaySession::BeforeFrame(eng::ScriptedInput& input, double now) {
  if (restartWanted_) {
    // The way a player gives up a run: a key the recording of the session holds, so it replays.
    input.At(now).KeyDown(eng::Key::R).Wait(eng::ScriptedInput::FrameSeconds).KeyUp(eng::Key::R);
    restartWanted_ = false;
  }
  if (Done() || !Game::HasInstance()) return;
  if (AnswerScreens(input, now) || state_ == State::Restarting) return;
  Game& game = Game::Instance();
  // Before a run the swipe that starts it needs a game that is ready for it.
  if (state_ == State::WaitingForStart && !game.Ready()) return;
  bot_.Update(input, now);
}

bool AutoplaySession::AnswerScreens(eng::ScriptedInput& input, double now) {
  if (!Gui::HasInstance()) return false;
  GuiView* handler = Gui::Instance().FindMenuButtonHandler();
  // A cutscene is skipped as a player skips it: the back key twice (the first press shows the hint).
  if (!handler || !(dynamic_cast<SaveMeView*>(handler) || dynamic_cast<LoseView*>(handler) ||
                    dynamic_cast<LoseMissionsView*>(handler) || dynamic_cast<CharacterFreeView*>(handler) ||
                    dynamic_cast<CharacterGetView*>(handler) || dynamic_cast<CutsceneFrame*>(handler))) {
    answering_ = false;
    return false;
  }
  // A player looks at a screen a moment before answering it.
  if (!answering_) screenKeyAt_ = now + ScreenKeySeconds;
  answering_ = true;
  if (now >= screenKeyAt_) {
    input.At(now).KeyDown(eng::Key::Escape).Wait(eng::ScriptedInput::FrameSeconds).KeyUp(eng::Key::Escape);
    screenKeyAt_ = input.Cursor() + ScreenKeySeconds;
  }
  return true;
}

void AutoplaySession::AfterFrame() {
  if (Done() || !Game::HasInstance()) return;
  Game& game = Game::Instance();
  const uint64_t framesInPhase = engine_.FrameCount() - phaseStartFrame_;
  switch (state_) {
    case State::WaitingForStart:
      // A run counts from when the heroine of the last one is gone: until the restart has put her
      // back, she may still be marked dead.
      if (game.Started && !(game.Digger && game.Digger->IsDead)) {
        Begin(game);
      } else if (framesInPhase >= runFrameLimit_) {
        eng::Log::Error("Autoplay: no run started within " + std::to_string(runFrameLimit_) + " frames");
        current_ = AutoplayRun{};
        End(game, "frame_limit", "");
      }
      break;
    case State::Running:
      Track(game);
      break;
    case State::Restarting:
      // The restart has begun once the controller has dropped the run; the next one waits for Ready.
      if (!game.Started) {
        ending_ = false;
        state_ = State::WaitingForStart;
        phaseStartFrame_ = engine_.FrameCount();
      } else if (framesInPhase >= RestartFrameLimit) {
        eng::Log::Warning("Autoplay: the game did not restart after the run ended; restarting it");
        restartWanted_ = true;
        phaseStartFrame_ = engine_.FrameCount();
      }
      break;
  }
}

void AutoplaySession::Stop() {
  if (Done() || state_ != State::Running) return;
  current_.end = "frame_limit";
  current_.cause.clear();
  runs_.push_back(current_);
  // Leaving the running state keeps a second call from storing the same run twice.
  state_ = State::WaitingForStart;
}

void AutoplaySession::Begin(Game& game) {
  current_ = AutoplayRun{};
  if (runs_.empty()) current_.seed = seed_;
  current_.levelsReached = 1;
  current_.startLevel = SaveGame::Instance().WorldLevel();
  levelsAtStart_ = SaveGame::Instance().TotalLevelCount();
  lastLevelKills_ = game.LevelKillCount;
  dead_ = false;
  state_ = State::Running;
  phaseStartFrame_ = engine_.FrameCount();
}

void AutoplaySession::Track(Game& game) {
  current_.frames = engine_.FrameCount() - phaseStartFrame_;
  // The level's kill count starts again from zero when a level is completed.
  if (game.LevelKillCount < lastLevelKills_) lastLevelKills_ = 0;
  current_.kills += game.LevelKillCount - lastLevelKills_;
  lastLevelKills_ = game.LevelKillCount;
  const int completed = SaveGame::Instance().TotalLevelCount() - levelsAtStart_;
  const int levels = LevelCount();
  current_.levelsReached = std::max(current_.levelsReached, std::min(completed + 1, std::max(levels, 1)));

  const Digger* digger = game.Digger.Get();
  if (digger && !digger->IsDead) current_.coins = digger->Coins;
  if (digger && digger->IsDead && !dead_) dead_ = true;
  if (digger && dead_ && !digger->IsDead) {  // revived by a continue
    dead_ = false;
    ++current_.continues;
  }
  if (dead_ && digger && !digger->WaitingSave) return End(game, "death", digger->DeathCause);
  if (!game.Started) return End(game, dead_ ? "death" : "finished", digger ? digger->DeathCause : "");
  // The final dragon's death ends the run; its ending plays on and the freed-character and lose screens
  // are answered as a player does, which starts the next run.
  if (digger && FinalDragonBeaten(*digger)) {
    ending_ = true;
    return End(game, "finished", "");
  }
  // The tower's end: a run is finished when the final dragon dies, whose ending restarts the game.
  if (levels > 0 && completed >= levels) {
    restartWanted_ = true;
    return End(game, "finished", "");
  }
  if (current_.frames >= runFrameLimit_) {
    restartWanted_ = true;
    return End(game, "frame_limit", "");
  }
}

void AutoplaySession::End(Game& game, const char* end, std::string cause) {
  current_.end = end;
  current_.cause = current_.end == "death" ? (cause.empty() ? std::string("Unknown") : std::move(cause)) : "";
  current_.liveRoutines = engine_.Routines().TrackedCount();
  runs_.push_back(current_);
  // A final death restarts through the lose path of its own; the other ends press the restart key.
  state_ = game.Started ? State::Restarting : State::WaitingForStart;
  phaseStartFrame_ = engine_.FrameCount();
}

bool AutoplaySession::FinalDragonBeaten(const Digger& digger) {
  if (!World::HasInstance()) return false;
  const TileMap* map = World::Instance().GetSection(World::Instance().NormalizeCoord(digger.Coord).Section);
  if (!map || !map->IsEnd) return false;
  const FinalDragon* dragon = map->Owner().GetInChildren<FinalDragon>(eng::IncludeInactive::Yes);
  return dragon && dragon->IsDead;
}

int AutoplaySession::LevelCount() const {
  if (!World::HasInstance()) return 0;
  const WorldLevelSource* source = World::Instance().LevelSource();
  // Zero also stands for a missing source, and Track then skips its check for the tower's end.
  return source ? source->LevelCount() : 0;
}

std::map<std::string, int> AutoplaySession::DeathsByCause() const {
  std::map<std::string, int> deaths;
  for (const AutoplayRun& run : runs_)
    if (run.end == "death") ++deaths[run.cause];
  return deaths;
}

}  // namespace quarn
