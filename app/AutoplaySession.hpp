#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayBot.hpp"
#include "engine/backend/headless/ScriptedInput.hpp"

namespace eng {
class Engine;
}

namespace quarn {

class Digger;

class Game;

// One autoplay run as the report shows it.
struct AutoplayRun {
  // The seed that plays this run again on its own (`--seed N --runs 1`): a game's first run. A run the
  // bot played on into after a restart in the same game has none: what came before shaped it.
  std::optional<int32_t> seed;
  int startLevel = 1;  // a run resumed from the save starts past the first level
  int levelsReached = 0;
  int coins = 0;
  int kills = 0;
  int continues = 0;
  std::string end;    // "death", "finished" or "frame_limit"
  std::string cause;  // what killed her; empty unless end is "death"
  uint64_t frames = 0;
  size_t liveRoutines = 0;  // in the whole engine when the run ended: flat from run to run
};

// Plays K runs one after another with a bot: the bot swipes when the heroine is ready, this watches the
// game controller to see each run start and end, and restarts the game after a run that did not end in
// death.
class AutoplaySession {
 public:
  // A run that neither dies nor finishes within this many frames (10 minutes of play) is cut.
  static constexpr uint64_t DefaultRunFrameLimit = 60 * 60 * 10;
  // After a death the lose path restarts the game; a game still in the dead run this long after is
  // restarted by the session.
  static constexpr uint64_t RestartFrameLimit = 60 * 30;
  // How long the session leaves a screen to settle before it presses the back key, and between presses.
  static constexpr double ScreenKeySeconds = 0.5;

  AutoplaySession(eng::Engine& engine, AutoplayBot::Kind kind, int32_t seed, uint64_t runs,
                  uint64_t runFrameLimit = DefaultRunFrameLimit);

  // Before each frame, with the real time the frame starts at.
  void BeforeFrame(eng::ScriptedInput& input, double now);
  // After each frame: the run bookkeeping.
  void AfterFrame();
  // The last run counted and, after a final dragon's death, its ending played to the next run's start:
  // the ending is what puts the save back at the tower's top for the next game.
  bool Done() const { return runs_.size() >= runCount_ && !ending_; }
  // When the frame cap stops play mid-run: the run in progress is kept as cut by the frame limit.
  void Stop();

  const std::vector<AutoplayRun>& Runs() const { return runs_; }
  // Deaths counted by what caused them, over all runs.
  std::map<std::string, int> DeathsByCause() const;

 private:
  enum class State { WaitingForStart, Running, Restarting };

  void Begin(Game& game);
  void Track(Game& game);
  void End(Game& game, const char* end, std::string cause);
  int LevelCount() const;
  static bool FinalDragonBeaten(const Digger& digger);
  // The offer after a death, the freed-character screen, the lose screens and the character a full prize
  // jar gives wait for the player: the session declines the offer and goes on from the others with the
  // back key, as a player at a keyboard does. True while it answers.
  bool AnswerScreens(eng::ScriptedInput& input, double now);

  eng::Engine& engine_;
  AutoplayBot bot_;
  int32_t seed_;
  uint64_t runCount_;
  uint64_t runFrameLimit_;
  std::vector<AutoplayRun> runs_;

  State state_ = State::WaitingForStart;
  AutoplayRun current_;
  uint64_t phaseStartFrame_ = 0;
  int levelsAtStart_ = 0;
  int lastLevelKills_ = 0;
  bool dead_ = false;
  bool restartWanted_ = false;  // the restart key goes down before the next frame
  double screenKeyAt_ = 0;      // when the session may press the back key again
  bool answering_ = false;      // a screen that waits for the player is up
  bool ending_ = false;         // the final dragon is dead and its ending plays
};

}  // namespace quarn
