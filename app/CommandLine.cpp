/*
 * Turns the program's arguments into an Options value, or into a one-line error for the user.
 * CommandLine::Parse clears both outputs and hands them to a short-lived Parser, which works in
 * two passes: One reads the arguments left to right and fills the options, then Check tests the
 * combinations once they are all known. One and its helpers share the cursor i_, so a flag that
 * takes a value also consumes the argument after it. The first failure ends the work, and only
 * that one is reported.
 */
#include "app/CommandLine.hpp"

#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>

#include "app/AutoplayBot.hpp"
#include "app/StartDate.hpp"

namespace quarn {

namespace {
// Accepts the text only as a whole number within lo to hi, both included; out keeps its old value
// on failure.
template <class N>
bool ParseNumber(std::string_view text, N lo, N hi, N& out) {
  N v{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // from_chars stops at the first character it can't use and still reports success, so the test of
  // ptr against end is what refuses "12x". A number too big for N comes back as an error in ec,
  // and a leading plus sign or space is refused too.
  if (text.empty() || ec != std::errc() || ptr != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Ignores case, so "shot.PNG" passes. The minimum of five characters asks for a name before the
// extension: "a.png" passes, ".png" alone does not.
bool EndsWithPng(std::string_view name) {
  if (name.size() < 5) return false;
  std::string tail(name.substr(name.size() - 4));
  // The cast matters because tolower is undefined for negative values, which a plain char can hold
  // for a non-ASCII byte.
  for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

// Good for one parse: the cursor and the "given twice" checks rely on starting from untouched
// options.
class Parser {
 public:
  Parser(int argc, const char* const* argv, Options& o, std::string& error)
      : argc_(argc), argv_(argv), o_(o), error_(error) {}

  // Starts at 1 because argv[0] is the program's name. Reading goes on after --help, so a bad flag
  // behind it still fails.
  bool Run() {
    for (i_ = 1; i_ < argc_; ++i_) {
      const std::string_view flag = argv_[i_];
      if (!One(flag)) return false;
    }
    return Check();
  }

 private:
  // Returns false so that a caller can store the message and leave in one statement.
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }
  // Takes the next argument as it stands, even one with a leading dash, which is what lets "--seed
  // -5" work. Moving i_ here keeps the loop in Run from reading the value as a flag. An empty
  // argument counts as a missing value.
  bool Value(std::string_view flag, std::string& out) {
    if (i_ + 1 >= argc_) return Fail(std::string(flag) + " needs a value");
    out = argv_[++i_];
    if (out.empty()) return Fail(std::string(flag) + " needs a value");
    return true;
  }
  // A filled slot means the flag was already seen. Callers test this before Value, so "--seed 1
  // --seed" is reported as a repeat and not as a missing value.
  template <class V>
  bool Once(std::string_view flag, const std::optional<V>& slot) {
    return slot ? Fail(std::string(flag) + " is given twice") : true;
  }
  bool Path(std::string_view flag, std::optional<std::string>& slot) {
    std::string v;
    if (!Once(flag, slot) || !Value(flag, v)) return false;
    slot = v;
    return true;
  }
  // Zero is refused, so a filled slot holds at least 1. The message spells the range out as text
  // and has to change together with CommandLine::MaxFrames.
  bool Count(std::string_view flag, std::optional<uint64_t>& slot) {
    std::string v;
    uint64_t n = 0;
    if (!Once(flag, slot) || !Value(flag, v)) return false;
    if (!ParseNumber<uint64_t>(v, 1, CommandLine::MaxFrames, n))
      return Fail(std::string(flag) + " needs a whole number from 1 to 1000000000, not '" + v + "'");
    slot = n;
    return true;
  }

  // Handles one argument and, through Value, the one it may need. The switches return the
  // assignment itself, which sets the option and yields true.
  bool One(std::string_view flag) {
    if (flag == "--help" || flag == "-h") return o_.help = true;
    if (flag == "--headless") {
      if (o_.headless) return Fail("--headless is given twice");
      return o_.headless = true;
    }
    if (flag == "--seed") {
      std::string v;
      int32_t n = 0;
      if (!Once(flag, o_.seed) || !Value(flag, v)) return false;
      // The whole 32-bit range is allowed, so zero and negative seeds are valid, unlike the
      // counts.
      if (!ParseNumber<int32_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                n))
        return Fail("--seed needs a 32-bit whole number, not '" + v + "'");
      o_.seed = n;
      return true;
    }
    if (flag == "--date") {
      std::string v;
      if (!Once(flag, o_.date) || !Value(flag, v)) return false;
      if (!StartDate::IsValid(v))
        return Fail("--date needs a real date as YYYY-MM-DDTHH:MM, not '" + v + "'");
      o_.date = v;
      return true;
    }
    if (flag == "--validate-content") {
      if (o_.validateContent) return Fail("--validate-content is given twice");
      return o_.validateContent = true;
    }
    if (flag == "--debug-panel") {
      if (o_.debugPanel) return Fail("--debug-panel is given twice");
      return o_.debugPanel = true;
    }
    if (flag == "--autoplay") {
      if (o_.autoplay) return Fail("--autoplay is given twice");
      return o_.autoplay = true;
    }
    if (flag == "--bot") {
      std::string v;
      if (!Once(flag, o_.bot) || !Value(flag, v)) return false;
      // KindFromName serves only as the check here; the option keeps the name as text.
      if (!AutoplayBot::KindFromName(v)) return Fail("--bot is random or greedy, not '" + v + "'");
      o_.bot = v;
      return true;
    }
    if (flag == "--check-every-step") {
      if (o_.checkEveryStep) return Fail("--check-every-step is given twice");
      return o_.checkEveryStep = true;
    }
    if (flag == "--runs") return Count(flag, o_.runs);
    if (flag == "--frames") return Count(flag, o_.frames);
    if (flag == "--at-frame") return Count(flag, o_.atFrame);
    if (flag == "--save-dir") return Path(flag, o_.saveDir);
    if (flag == "--content") return Path(flag, o_.contentDir);
    if (flag == "--record") return Path(flag, o_.record);
    if (flag == "--replay") return Path(flag, o_.replay);
    if (flag == "--screenshot") return Path(flag, o_.screenshot);
    if (flag == "--report") return Path(flag, o_.report);
    if (flag == "--cloud-dir") return Path(flag, o_.cloudDir);
    if (flag == "--sign-in") {
      std::string v;
      if (!Once(flag, o_.signIn) || !Value(flag, v)) return false;
      if (v != "accept" && v != "decline" && v != "fail")
        return Fail("--sign-in is accept, decline or fail, not '" + v + "'");
      o_.signIn = v;
      return true;
    }
    // rfind with position 0 is a starts-with test. The length limit covers the whole link, scheme
    // included, and the link is stored uncut.
    if (flag.rfind(CommandLine::LinkScheme, 0) == 0) {
      if (o_.launchUrl) return Fail("only one quarngame:// link can be given");
      if (flag.size() > CommandLine::MaxLinkBytes) return Fail("the quarngame:// link is too long");
      o_.launchUrl = std::string(flag);
      return true;
    }
    if (flag.rfind("-", 0) == 0) return Fail("unknown flag " + std::string(flag));
    return Fail("unexpected argument '" + std::string(flag) + "'");
  }

  // The order decides which message a user sees when several rules are broken. Help and
  // --validate-content return early, so the rules further down don't apply to them.
  bool Check() {
    if (o_.help) return true;
    if (o_.validateContent) {
      if (o_.frames || o_.record || o_.replay || o_.screenshot || o_.report)
        return Fail("--validate-content takes only --content");
      return true;
    }
    if ((o_.bot || o_.runs) && !o_.autoplay) return Fail("--bot and --runs need --autoplay");
    if (o_.autoplay && o_.replay) return Fail("--autoplay and --replay do not go together");
    if (o_.autoplay && !o_.headless) return Fail("--autoplay needs --headless");
    if (o_.record && o_.replay) return Fail("--record and --replay do not go together");
    // One run or no --runs at all passes; "--record f --runs 2" is refused.
    if (o_.record && o_.runs && *o_.runs > 1)
      return Fail("--record holds one game: record one run (--runs 1) or a session ended by --frames");
    if (o_.replay && !o_.headless) return Fail("--replay needs --headless");
    if (o_.replay && (o_.seed || o_.date)) return Fail("--replay takes its seed and date from the recording");
    // With no window to close, something else has to end the session: a frame count, a number of
    // runs or the end of a recording.
    if (o_.headless && !o_.frames && !o_.replay && !o_.runs)
      return Fail("--headless needs --frames, --runs or --replay to end");
    if (o_.atFrame && !o_.screenshot) return Fail("--at-frame needs --screenshot");
    if (o_.screenshot && !EndsWithPng(*o_.screenshot))
      return Fail("--screenshot writes PNG pictures: the name must end in .png, not '" + *o_.screenshot +
                  "'");
    // Has to come after the test that ties --at-frame to --screenshot, since it fills atFrame
    // itself. "--frames 600 --screenshot a.png" gives atFrame 600, which the next test lets
    // through because it refuses only later frames.
    if (o_.screenshot && !o_.atFrame) {
      if (!o_.frames) return Fail("--screenshot needs --at-frame (or --frames for the last frame)");
      o_.atFrame = o_.frames;
    }
    if (o_.atFrame && o_.frames && *o_.atFrame > *o_.frames)
      return Fail("--at-frame " + std::to_string(*o_.atFrame) + " is after the last frame");
    return true;
  }

  // argv_ is borrowed, while o_ and error_ refer to the caller's objects, so results land there
  // directly.
  int argc_;
  const char* const* argv_;
  Options& o_;
  std::string& error_;
  int i_ = 1;
};
}  // namespace

// On failure, out may hold the options read before the error, so use it only when this returns
// true.
bool CommandLine::Parse(int argc, const char* const* argv, Options& out, std::string& error) {
  out = Options();
  error.clear();
  return Parser(argc, argv, out, error).Run();
}

// The text is written by hand: a flag added to One needs its line here. The defaults it names are
// not filled in by the parser, which leaves bot empty when --bot is absent.
const char* CommandLine::Usage() {
  return "usage: quarn [flags]\n"
         "  --headless               no window and no audio device; 60 frames per second of game time\n"
         "  --seed N                 seeds every random source\n"
         "  --date YYYY-MM-DDTHH:MM  the local wall-clock time the run starts at\n"
         "  --frames N               stop after N frames\n"
         "  --save-dir DIR           where preferences and the save live\n"
         "  --content DIR            where content is read from\n"
         "  --autoplay               a bot plays with the swipes a player makes\n"
         "  --bot random|greedy      which bot plays (default greedy)\n"
         "  --runs K                 play K runs, each a game of its own seeded N, N+1, ... from\n"
         "                           --seed N, so run k plays again alone with --seed N+k --runs 1\n"
         "  --record FILE            write the session's input, frame by frame\n"
         "  --replay FILE            replay a recorded session (with --headless)\n"
         "  --screenshot FILE        write a PNG of frame --at-frame N\n"
         "  --at-frame N             the frame of the screenshot (default: the last frame)\n"
         "  --report FILE            write a JSON summary of the run\n"
         "  --cloud-dir DIR          the local game-services account (default: cloud/ in the save folder)\n"
         "  --sign-in accept|decline|fail  how the local game-services sign-in answers (default accept)\n"
         "  quarngame://CODE         open a launch link (a running window receives it instead)\n"
         "  --check-every-step       check the tower's occupancy after every fixed step (else sampled)\n"
         "  --validate-content       load and check all content, print each problem with its file, exit\n"
         "  --debug-panel            open the developer panel (F1 in debug builds)\n"
         "  --help                   this text\n"
         "exit codes: 0 done, 1 error, 2 bad usage, 3 an invariant of the world was broken\n"
         "controls: arrows or WASD move and swing the hammer (a mouse drag is a swipe), Space or Enter\n"
         "  presses the focused button, Esc goes back, R starts a new run, F11 switches full screen,\n"
         "  F1 opens the developer panel (debug builds); a game controller's stick or pad and A/B work too\n";
}

}  // namespace quarn
