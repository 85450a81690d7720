#include "app/App.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include "app/AutoplaySession.hpp"
#include "app/InputRecording.hpp"
#include "app/InputTap.hpp"
#include "app/InvariantWatch.hpp"
#include "app/LaunchLinkHandoff.hpp"
#include "app/ReplayInput.hpp"
#include "app/RunReport.hpp"
#include "app/RunTimings.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/audio/SoundCache.hpp"
#include "engine/backend/headless/HeadlessHost.hpp"
#include "engine/backend/sdl/SdlHost.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/LaunchLink.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/GameTypes.hpp"
#include "game/core/Game.hpp"
#include "game/core/MainScene.hpp"
#include "game/debug/DebugPanel.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Gui.hpp"
#include "game/world/ContentValidator.hpp"

namespace quarn {

namespace {
using Clock = std::chrono::steady_clock;

// Debug aid: debug builds write the art's atlas pages as PNG files when QUARN_ATLAS_DIR names a folder.
void WriteAtlasPages([[maybe_unused]] eng::Engine& engine, [[maybe_unused]] eng::IRenderOut& out) {
#ifndef NDEBUG
  if (const char* folder = std::getenv("QUARN_ATLAS_DIR"); folder && *folder) {
    GameArt::Prepare(engine);
    engine.GetGraphics().Art().WritePages(out, folder);
  }
#endif
}

// The developer panel: always there in debug builds (F1), in release builds only when asked for. It
// lives across game reloads; asked for on the command line, it opens once the GUI is ready.
void AddDebugPanel(eng::Engine& engine, bool asked) {
#ifdef NDEBUG
  if (!asked) return;
#endif
  eng::SceneObject& o = engine.CreateObject("DebugPanel");
  engine.SetKeepAlive(o);
  DebugPanel& panel = o.Add<DebugPanel>();
  if (asked && Gui::HasInstance()) Gui::Instance().RunOnReady([&panel] { panel.Open(); });
}

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "quarn: %s\n", message.c_str());
  return App::ExitError;
}

std::string LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M", &local);
  return text;
}

// The content folder of an installed game sits in share/quarn/ beside bin/; otherwise the engine
// falls back to the source tree's (empty here).
std::string InstalledContent() {
  std::error_code ec;
  // Going up twice from the executable drops its name and then its folder, so /opt/x/bin/quarn
  // gives /opt/x/share/quarn/content. A link that cannot be read gives an empty result rather than
  // an exception.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::filesystem::path content = exe.parent_path().parent_path() / "share" / "quarn" / "content";
  return std::filesystem::is_directory(content, ec) ? content.string() : std::string();
}

// A save folder must take a file: one is written and removed before the first frame, so a read-only
// folder is refused at once instead of losing every save of the session.
std::string SaveFolderProblem(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) return "the save folder '" + dir + "' cannot be made";
  const std::filesystem::path probe = std::filesystem::path(dir) / ".quarn-write-probe";
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  const bool written = f && std::fputs("probe", f) >= 0;
  const bool closed = f && std::fclose(f) == 0;
  std::filesystem::remove(probe, ec);
  if (!written || !closed) return "the save folder '" + dir + "' cannot be written";
  return {};
}

// Without a display SDL falls back to a driver that shows nothing; a window run then plays unseen for
// ever. A driver named in the environment is the caller's choice and is kept.
bool DisplayAvailable() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// SIGTERM ends the session the way closing the window does: the frame loop stops and the game saves.
volatile std::sig_atomic_t gTerminate = 0;
void OnTerminate(int) {
  gTerminate = 1;
}

// The content is checked as --validate-content checks it, with an engine of its own so the game's
// engine sees nothing of it; the first problems are returned, empty when the content is sound.
std::string ContentProblems(const eng::EngineConfig& cfg) {
  eng::EngineConfig check;
  check.contentDir = cfg.contentDir;
  check.backend = eng::BackendKind::Headless;
  // The problems are printed together below; the loaders' own lines would only repeat them.
  const bool echo = eng::Log::Echo();
  eng::Log::SetEcho(false);
  std::string text;
  {
    eng::Engine engine(check);
    RegisterGameTypes(engine);
    const std::vector<ContentIssue> issues = ValidateContent(engine, engine.Assets().Root());
    for (size_t i = 0; i < issues.size() && i < 5; ++i) text += "\n  " + issues[i].ToString();
    if (issues.size() > 5) text += "\n  and " + std::to_string(issues.size() - 5) + " more";
    if (!issues.empty()) text = "the content in '" + engine.Assets().Root() + "' cannot be used:" + text;
  }
  eng::Log::SetEcho(echo);
  return text;
}

// One line per autoplay run, then the deaths by cause, for a person watching the terminal.
void PrintRuns(const RunReport& report) {
  int index = 0;
  for (const AutoplayRun& r : report.runs) {
    const std::string seed = r.seed ? " (seed " + std::to_string(*r.seed) + ")" : std::string();
    std::printf("run %d%s: %s%s%s after %llu frames, level %d, %d coins, %d kills\n", ++index, seed.c_str(),
                r.end.c_str(), r.cause.empty() ? "" : " by ", r.cause.c_str(),
                static_cast<unsigned long long>(r.frames), r.levelsReached, r.coins, r.kills);
  }
  for (const auto& [cause, count] : report.deathsByCause)
    std::printf("deaths by %s: %d\n", cause.c_str(), count);
}

// Counts the run's log lines for the report.
class LogCounter {
 public:
  // The listener captures this object's address, so the counter must stay where it was built until
  // the destructor removes the listener.
  explicit LogCounter(RunReport& report) : report_(report) {
    token_ = eng::Log::AddListener([this](const eng::LogEntry& e) {
      if (e.level == eng::LogLevel::Warning) ++report_.logWarnings;
      if (e.level != eng::LogLevel::Error) return;
      if (!report_.firstError) report_.firstError = e.text;
      ++report_.logErrors;
    });
  }
  ~LogCounter() { eng::Log::RemoveListener(token_); }

 private:
  RunReport& report_;
  int token_ = 0;
};
// The end of a session runs the application-pause path, so the game saves, and gives the work that
// save started (the cloud upload's answers) a few frames to finish. It comes after everything measured.
void SaveOnExit(eng::Engine& engine, double dt) {
  engine.QueueAppPause(true);
  engine.RunFrame(dt);
  for (int i = 0; i < 120 && !engine.MainQueue().Empty(); ++i) engine.RunFrame(dt);
}
}  // namespace

// What the games of one session share: the options, the report they add to, the recording and the
// frames still to play.
struct App::Session {
  Session(const Options& o, const eng::EngineConfig& c, RunReport& r) : options(o), cfg(c), report(r) {}

  const Options& options;
  const eng::EngineConfig& cfg;
  RunReport& report;
  InputRecording* replay = nullptr;
  LaunchLinkHandoff* handoff = nullptr;
  std::optional<InvariantWatch> watch;
  std::unique_ptr<RunTimings> timings;
  InputRecording record;
  uint64_t framesLeft = 0;
  Clock::time_point started;
  bool stopped = false;  // the frames ran out, or the window or SIGTERM ended the session
  bool shotWritten = false;
};

std::string App::ContentFolderProblem(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) return "the content folder '" + dir + "' does not exist";
  if (!std::filesystem::is_directory(dir, ec)) return "the content folder '" + dir + "' is not a folder";
  return {};
}

int App::Main(int argc, const char* const* argv) {
  const Clock::time_point started = Clock::now();
  Options options;
  std::string error;
  if (!CommandLine::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "quarn: %s\n%s", error.c_str(), CommandLine::Usage());
    return ExitUsage;
  }
  if (options.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return ExitDone;
  }
  if (options.validateContent) return ValidateContentCommand(options);
  return Run(options, started);
}

int App::Run(const Options& o, Clock::time_point started) {
  RunReport report;
  LogCounter counter(report);

  InputRecording replay;
  std::string error;
  if (o.replay && !replay.Load(*o.replay, error))
    return Fail("the recording '" + *o.replay + "' cannot be replayed: " + error);

  // A window already running takes the link over; this start then has nothing more to do.
  LaunchLinkHandoff handoff;
  if (!o.headless && o.launchUrl && LaunchLinkHandoff::Send(*o.launchUrl)) {
    std::printf("quarn: the link was handed to the running game\n");
    return ExitDone;
  }
  if (!o.headless) handoff.Listen();

  eng::EngineConfig cfg;
  cfg.backend = o.headless ? eng::BackendKind::Headless : eng::BackendKind::Sdl;
  // The window measures real time itself and feeds it through the manual clock too, so a recording
  // replays with exactly the clock arithmetic of the session it came from.
  cfg.manualClock = true;
  if (!o.headless) {
    cfg.screenWidth = 540;
    cfg.screenHeight = 960;
    cfg.dpi = 96;
  }
  if (o.replay) {
    cfg.seed = replay.seed;
    cfg.wallClockStart = replay.startDate;
    cfg.screenWidth = replay.screenWidth;
    cfg.screenHeight = replay.screenHeight;
    cfg.dpi = replay.dpi;
  } else {
    const auto clockSeed = int32_t(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    cfg.seed = o.seed.value_or(o.headless ? 0 : clockSeed);
    cfg.wallClockStart = o.date.value_or(o.headless ? cfg.wallClockStart : LocalNow());
  }
  if (o.saveDir) {
    cfg.saveDir = *o.saveDir;
  } else if (!o.headless) {
    cfg.saveDir = eng::SdlHost::UserDataFolder();
  }
  // Rendered sounds are kept in the per-user cache folder, so a second start skips synthesis.
  if (!o.headless) cfg.cacheDir = eng::SoundCache::UserFolder();
  if (!cfg.saveDir.empty())
    if (const std::string why = SaveFolderProblem(cfg.saveDir); !why.empty()) return Fail(why);
  if (o.contentDir) {
    if (const std::string why = ContentFolderProblem(*o.contentDir); !why.empty()) return Fail(why);
    cfg.contentDir = *o.contentDir;
  } else {
    cfg.contentDir = InstalledContent();
  }
  if (const std::string why = ContentProblems(cfg); !why.empty()) return Fail(why);
  if (!o.headless && !DisplayAvailable())
    return Fail("no display is available to open a window (try --headless)");

  if (o.cloudDir) cfg.cloudDir = *o.cloudDir;
  // A player at a window answers the sign-in screen; a headless run cannot, so it signs in. A replay
  // answers as its session did.
  cfg.signIn = o.signIn.value_or(o.replay ? replay.signIn : o.headless ? "accept" : "ask");
  if (o.launchUrl) cfg.profile.launchUrl = *o.launchUrl;

  // Timings and the tower's occupancy check cost a little every frame: only a measured run (one that
  // writes a report, a bot's, or a recorded or replayed one, whose state hashes must compare with the
  // same objects in the scene) pays for them, never a person playing.
  Session session(o, cfg, report);
  session.replay = &replay;
  session.handoff = &handoff;
  const bool measured = o.report || o.autoplay || o.record || o.replay;
  if (measured) {
    session.watch.emplace();
    session.timings = std::make_unique<RunTimings>(&*session.watch,
                                                   o.checkEveryStep ? 1 : InvariantWatch::DefaultCheckEvery);
    report.timings = session.timings.get();
  }
  session.framesLeft = o.frames.value_or(std::numeric_limits<uint64_t>::max());
  session.started = started;

  // Counted autoplay runs are independent games: each plays in an engine of its own, seeded with its
  // run's seed, so any one of them plays again alone with `--seed <its seed> --runs 1`. Without a
  // count the bot plays on in one game through its restarts, which a recording can hold.
  const uint64_t games = o.autoplay && o.runs ? *o.runs : 1;
  int code = ExitDone;
  for (uint64_t k = 0; k < games && code == ExitDone && !session.stopped; ++k) {
    eng::EngineConfig gameCfg = cfg;
    gameCfg.seed = RunSeed(cfg.seed, k);
    code = PlayGame(session, gameCfg, games > 1 ? 1 : o.runs.value_or(std::numeric_limits<uint64_t>::max()),
                    k == 0);
  }
  if (code != ExitDone) return code;
  return FinishSession(session);
}

uint64_t App::MixHashes(uint64_t a, uint64_t b) {
  return a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
}

int32_t App::RunSeed(int32_t sessionSeed, uint64_t run) {
  return int32_t(uint32_t(sessionSeed) + uint32_t(run));
}

int App::PlayGame(Session& s, const eng::EngineConfig& cfg, uint64_t runs, bool first) {
  const Options& o = s.options;
  RunReport& report = s.report;
  const Clock::time_point gameStarted = first ? s.started : Clock::now();
  eng::Engine engine(cfg);
  RegisterGameTypes(engine);
  MainScene::Register(engine);
  engine.GetScenes().LoadFirstNow();
  if (!Game::HasInstance())
    return Fail("the content in '" + engine.Assets().Root() + "' cannot be used: " + MainScene::MainFile +
                " builds no game");
  AddDebugPanel(engine, o.debugPanel);
  if (s.timings) s.timings->Attach(engine);

  std::unique_ptr<eng::HeadlessHost> headless;
  std::unique_ptr<eng::SdlHost> window;
  ReplayInput replayInput(*s.replay);
  eng::IHost* host = nullptr;
  if (o.headless) {
    headless = std::make_unique<eng::HeadlessHost>(engine);
    if (o.replay) headless->SetInputSource(&replayInput);
    // The picture is of the first game's frame.
    if (o.screenshot && first)
      headless->RequestScreenshot(
          *o.atFrame, *o.screenshot,
          [&engine](int w, int h) -> std::unique_ptr<eng::IRenderOut> {
            return eng::SdlRenderer::CreateOffscreen(w, h, engine.Text());
          },
          [&engine](eng::IRenderOut& out) { WriteAtlasPages(engine, out); });
    host = headless.get();
  } else {
    eng::SdlHostConfig hc;
    hc.controllerDbFolder = cfg.saveDir;
    window = eng::SdlHost::Create(engine, hc);
    if (!window) return Fail("no display is available to open a window (try --headless)");
    WriteAtlasPages(engine, window->Renderer());
    if (o.screenshot) window->RequestScreenshot(*o.atFrame, *o.screenshot);
    host = window.get();
  }

  InputRecording& record = s.record;
  record.seed = cfg.seed;
  record.startDate = cfg.wallClockStart;
  record.screenWidth = cfg.screenWidth;
  record.screenHeight = cfg.screenHeight;
  record.dpi = cfg.dpi;
  record.signIn = cfg.signIn;
  InputTap tap(engine, *host, o.record ? &record : nullptr);

  std::unique_ptr<AutoplaySession> autoplay;
  if (o.autoplay) {
    const AutoplayBot::Kind kind = *AutoplayBot::KindFromName(o.bot.value_or("greedy"));
    autoplay = std::make_unique<AutoplaySession>(engine, kind, cfg.seed, runs);
  }

  uint64_t limit = s.framesLeft;
  if (o.replay) limit = std::min<uint64_t>(limit, s.replay->frames.size());
  const size_t expected = size_t(std::min<uint64_t>(limit, 1u << 20));
  if (o.record) record.frames.reserve(expected);

  if (first) report.startupMs = MsSince(gameStarted);
  const Clock::time_point runStart = Clock::now();
  gTerminate = 0;
  std::signal(SIGTERM, OnTerminate);
  while (engine.FrameCount() < limit && !engine.QuitRequested() && !gTerminate &&
         !(autoplay && autoplay->Done())) {
    if (autoplay) autoplay->BeforeFrame(headless->Script(), engine.RealTime());
    const double dt = o.replay   ? replayInput.NextDelta()
                      : headless ? cfg.realDtPerFrame
                                 : window->PaceNextFrame();
    s.handoff->Poll([&engine](const std::string& link) {
      eng::LaunchLink::Of(engine).Set(link);
      engine.QueueAppFocus(true);
    });
    tap.BeginFrame(dt);
    const Clock::time_point frameStart = Clock::now();
    engine.RunFrame(dt);
    if (s.timings) s.timings->FrameTimed(MsSince(frameStart));
    if (autoplay) autoplay->AfterFrame();
  }
  report.wallSeconds += MsSince(runStart) / 1000.0;
  report.seed = s.cfg.seed;
  report.frames += engine.FrameCount();
  s.framesLeft -= std::min(s.framesLeft, engine.FrameCount());
  s.stopped = s.framesLeft == 0 || engine.QuitRequested() || gTerminate;
  // One game's hashes are its own; the games of a session of independent runs are folded in order.
  report.inputDigest = first ? tap.Digest().Value() : MixHashes(report.inputDigest, tap.Digest().Value());
  report.stateHash = first ? engine.StateHash() : MixHashes(report.stateHash, engine.StateHash());
  // However the session ended (frames ran out, the window was closed, SIGTERM), the game goes through
  // the same pause as when the system sends it to the background, so it saves. The state hash is
  // taken before, so a replay compares the session itself.
  engine.PauseNow();
  std::signal(SIGTERM, SIG_DFL);
  if (s.timings) s.timings->Detach();
  if (autoplay) {
    autoplay->Stop();
    report.autoplay = true;
    report.runs.insert(report.runs.end(), autoplay->Runs().begin(), autoplay->Runs().end());
    for (const auto& [cause, count] : autoplay->DeathsByCause()) report.deathsByCause[cause] += count;
  }
  const bool shotWritten = headless ? headless->ScreenshotWritten() : window && window->ScreenshotWritten();
  if (first) s.shotWritten = shotWritten;
  // Neither the recording nor the report sees these frames.
  tap.StopRecording();
  SaveOnExit(engine, headless ? cfg.realDtPerFrame : 1.0 / 60.0);
  return ExitDone;
}

int App::FinishSession(Session& s) {
  const Options& o = s.options;
  RunReport& report = s.report;
  std::string error;
  if (s.watch && s.watch->Checks() > 0) {
    report.invariantViolations = s.watch->Invariants().Violations();
    if (report.invariantViolations > 0) report.firstViolation = s.watch->Invariants().FirstViolation();
  }
  if (report.autoplay) PrintRuns(report);

  int code = ExitDone;
  if (o.autoplay && report.runs.empty())
    code = Fail("autoplay started no run in " + std::to_string(report.frames) + " frames");
  if (o.screenshot && !s.shotWritten)
    code = Fail("the screenshot '" + *o.screenshot + "' of frame " + std::to_string(*o.atFrame) +
                " was not written");
  if (o.record && !s.record.Save(*o.record, error))
    code = Fail("the recording '" + *o.record + "' failed: " + error);
  if (o.record || o.replay)
    std::printf("input_digest %s\nstate_hash %s\n", RunReport::Hex(report.inputDigest).c_str(),
                RunReport::Hex(report.stateHash).c_str());
  if (o.report && !report.Write(*o.report))
    code = Fail("the report '" + *o.report + "' could not be written");
  if (code == ExitDone && report.invariantViolations.value_or(0) > 0) {
    std::fprintf(stderr, "quarn: the tower's occupancy was broken %d times; first: %s\n",
                 *report.invariantViolations, report.firstViolation->c_str());
    code = ExitInvariant;
  }
  return code;
}

}  // namespace quarn
