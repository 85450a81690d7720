/*
 * Runs the real game against a local redeem server and checks what a code link does to the save.
 * The fixture starts the server, writes save folders that point at it, and reads results back from
 * the save document, the events log and the server's list of requests. One test opens bad links in
 * parallel windows and expects unchanged saves, one clears the server address, and the last keeps
 * a window running while further starts hand it their links. Saves are read only after the game
 * process has ended.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/app/QuarnProcess.hpp"
#include "tests/app/SaveFolderFiles.hpp"
#include "tests/helpers/ChildProcess.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A file that cannot be opened reads as "", so callers may poll before it has been written.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Tries pred at least once and then every 20 ms; the deadline is looked at only after a failed
// try. The steady clock keeps the limit unaffected by changes to the system time.
template <class Pred>
bool WaitUntil(Pred pred, milliseconds limit = milliseconds(20000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return true;
}

// The code-redemption server (tests/helpers/redeem_server.py) in a child process, and a game window on
// the dummy video driver, which paces frames in real time so the answers arrive while it runs.
class RedeemCodeProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Runtime());
    ::chmod(Runtime().c_str(), 0700);
    // The shell's exec replaces it with python, so the child process is the server itself and not
    // a shell around it. The script path arrives as $0, the port file as $1 and the request log as
    // $2.
    server = std::make_unique<ChildProcess>(
        "/bin/sh", std::vector<std::string>{"-c", "exec python3 \"$0\" \"$1\" \"$2\"",
                                            std::string(QUARN_TEST_HELPERS) + "/redeem_server.py",
                                            dir.File("port"), dir.File("requests")});
    // The port file doubles as the ready signal: its text is the port that PrepareSave puts into
    // the server address.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(dir.File("port")); })) << "the server did not start";
    port = ReadText(dir.File("port"));
  }

  std::string Runtime() const { return dir.File("runtime"); }
  std::string Save(const std::string& name = "save") const { return dir.File(name); }

  // A save with a little of everything, and the test server as the redeem server.
  void PrepareSave(const std::string& name = "save") {
    PrepareSaveFolder(Save(name), {{"HardCurrency", "10"},
                                   {"SaveMeCoins", "3"},
                                   {"MissionLevel", "2"},
                                   {"Mission1Completed", "1"},
                                   {"BestScore", "100"}});
    // The 700 ms timeout is short so that the stalled answer fails while the 300-frame window is
    // still open.
    std::ofstream(Save(name) + "/links.json")
        << nlohmann::json{{"redeem_server", "http://127.0.0.1:" + port}, {"redeem_timeout_ms", 700}}.dump();
    // The player agreed to analytics, so the events log shows what a code granted.
    nlohmann::json prefs = ReadPrefs(Save(name));
    // The flag sits beside the save document in prefs.json, not inside it, so the file is read,
    // extended and written back whole to keep the document.
    prefs["ConsentObtained"] = 1;
    std::ofstream(Save(name) + "/prefs.json") << prefs.dump();
  }

  // The premium currency each earned-currency event of the save's events log reports, in order.
  std::vector<int64_t> EarnedScales(const std::string& save = "save") {
    std::istringstream in(ReadText(Save(save) + "/events.jsonl"));
    std::vector<int64_t> earned;
    for (std::string line; std::getline(in, line);) {
      // Parsing without exceptions turns a broken line into a non-object, which is skipped like
      // any other event.
      const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
      if (!event.is_object() || event.value("event", "") != "earn_virtual_currency") continue;
      EXPECT_EQ(event["params"].value("virtual_currency_name", ""), "hard_currency") << line;
      // A missing value becomes -1, which shows up in the caller's comparison instead of being
      // lost.
      earned.push_back(event["params"].value("value", int64_t(-1)));
    }
    return earned;
  }

  // Windows that run side by side each have their own runtime folder, so none hands its link to another.
  std::vector<std::pair<std::string, std::string>> Env(const std::string& save = "save") const {
    // The default save uses the shared runtime folder, because the hand-over test needs a second
    // start to find the first window there.
    const std::string runtime = save == "save" ? Runtime() : Save(save) + "/runtime";
    fs::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    return {{"XDG_RUNTIME_DIR", runtime}};
  }

  ProcessResult Open(const std::string& link, const std::string& save = "save") {
    ProcessResult r = RunQuarn({"--frames", "300", "--save-dir", Save(save), link}, Env(save));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Both streams are joined so that callers can look for a message without knowing which one
    // carried it.
    r.out += r.err;
    return r;
  }

  int Requests(const std::string& code) {
    std::istringstream in(ReadText(dir.File("requests")));
    int n = 0;
    // The whole line must match, so a longer code that merely begins with this one is not counted.
    for (std::string line; std::getline(in, line);) n += line == "/quarn/redeem/" + code;
    return n;
  }

  std::string Member(const std::string& key, const std::string& save = "save") {
    return SaveMember(Save(save), key);
  }

  // Declared before the server and so destroyed after it: the folder object outlives the process
  // that writes there.
  TempDir dir;
  std::unique_ptr<ChildProcess> server;
  std::string port;
};

TEST_F(RedeemCodeProcess, HostileAnswersAndCodesChangeNothingAndSayWhy) {
  struct Case {
    const char* link;
    const char* why;
    // True when the server must have logged the code exactly once; the false cases are refused
    // before a request is made.
    bool requested;
  };
  const Case cases[] = {
      {"quarngame://BADJSON", "Redeem answer refused, nothing applied: the answer is not a JSON object",
       true},
      {"quarngame://NEGATIVE", "Redeem answer refused, nothing applied: save_me is not a whole number", true},
      {"quarngame://UNKNOWNPOWERUP", "Redeem answer refused, nothing applied: power_ups names no power-up",
       true},
      {"quarngame://HUGE", "Error processing code: Response body too large", true},
      {"quarngame://STALL", "Error processing code: Request timed out", true},
      {"quarngame://AWAY", "Error processing code: Redirect refused", true},
      {"quarngame://../GOOD1", "Redeem code refused", false},
      {"quarngame://GOOD1&save_me=9", "Redeem code refused", false},
      {"quarngame://GOOD1%2F..", "Redeem code refused", false},
  };
  // The windows run side by side, each on its own save.
  const size_t n = std::size(cases);
  // Sized up front so that each thread writes its own element, with no reallocation and no lock.
  std::vector<ProcessResult> results(n);
  std::vector<std::thread> runs;
  for (size_t i = 0; i < n; ++i) {
    PrepareSave("save" + std::to_string(i));
    // The index is captured by value because the loop goes on changing it while the threads run.
    runs.emplace_back([&, i] { results[i] = Open(cases[i].link, "save" + std::to_string(i)); });
  }
  for (std::thread& t : runs) t.join();
  EXPECT_EQ(Requests("GOOD1"), 0) << "a refused code or redirect never reaches the granting path";
  for (size_t i = 0; i < n; ++i) {
    const Case& c = cases[i];
    const std::string save = "save" + std::to_string(i);
    SCOPED_TRACE(c.link);
    EXPECT_NE(results[i].out.find(c.why), std::string::npos) << results[i].out;
    EXPECT_EQ(Member("HardCurrency", save), "10");
    EXPECT_EQ(Member("SaveMeCoins", save), "3");
    EXPECT_EQ(Member("MissionLevel", save), "2");
    EXPECT_EQ(Member("Mission1Completed", save), "1");
    // The prepared save has no BombX1, so "" means that no power-up was added.
    EXPECT_EQ(Member("BombX1", save), "");
    EXPECT_TRUE(EarnedScales(save).empty());
    if (c.requested) {
      EXPECT_EQ(Requests(std::string(c.link).substr(12)), 1);
    }
  }
}

TEST_F(RedeemCodeProcess, AMissingServerIsAClearWarning) {
  PrepareSave();
  // Must follow PrepareSave, whose links.json with the working address this replaces.
  std::ofstream(Save() + "/links.json") << R"({"redeem_server": ""})";
  ProcessResult r = Open("quarngame://GOOD1");
  EXPECT_NE(r.out.find("No redeem server address in config/links.json"), std::string::npos) << r.out;
  EXPECT_EQ(Requests("GOOD1"), 0);
}

TEST_F(RedeemCodeProcess, AGoodAnswerIsAppliedOnceAndHandedOverLinksReachTheRunningWindow) {
  PrepareSave();
  const std::string log = dir.File("window.log");
  // Runs in the background for 600 frames, twice as long as Open allows, to leave time for the two
  // later starts. It shares its runtime folder with Env(), which is how they find it.
  ChildProcess window("/bin/sh",
                      {"-c", "exec \"$0\" --frames 600 --save-dir \"$1\" quarngame://GOOD1 >\"$2\" 2>&1",
                       QuarnExe(), Save(), log},
                      {"XDG_RUNTIME_DIR=" + Runtime()});
  ASSERT_TRUE(WaitUntil([&] { return Requests("GOOD1") == 1; })) << ReadText(log);
  // The second start must not come before this socket exists, or there would be no running game to
  // take its link.
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(Runtime() + "/quarn/handoff.sock"); }));

  // The same link again, then a new one, through a second start that hands them over and ends at once.
  for (const char* link : {"quarngame://GOOD1", "quarngame://SATURATE"}) {
    ProcessResult second = RunQuarn({link}, Env());
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.out.find("the link was handed to the running game"), std::string::npos) << second.err;
  }
  ASSERT_TRUE(WaitUntil([&] { return Requests("SATURATE") == 1; })) << ReadText(log);
  // The save is checked only once the window has exited, so no later write can change what is
  // read.
  EXPECT_EQ(window.Wait(), 0);
  EXPECT_EQ(Requests("GOOD1"), 1) << "a link is handled once while the game runs";

  EXPECT_EQ(Member("MissionLevel"), "6");
  EXPECT_EQ(Member("Mission1Completed"), "0");
  EXPECT_EQ(Member("BestScore"), "12345");
  EXPECT_EQ(Member("BombX1"), "6") << "two triple bombs";
  EXPECT_EQ(Member("Armor"), "3") << "a later entry of a kind replaces the earlier count";
  EXPECT_EQ(Member("CharacterOwned[Lark]"), "1");
  EXPECT_EQ(Member("CharacterOwned[Nobody]"), "") << "names outside the catalogue are ignored";
  EXPECT_EQ(ReadPrefs(Save()).value("HasBoughtInShop", 0), 1);
  // 10 + 40, then the largest grant: the sums stop at the largest count instead of wrapping.
  EXPECT_EQ(Member("HardCurrency"), "2147483647");
  EXPECT_EQ(Member("SaveMeCoins"), "2147483647");
  // The events carry the granted amounts, not the change in balance: the second reports 2147483647
  // although the capped balance rose from 50 by less.
  EXPECT_EQ(EarnedScales(), (std::vector<int64_t>{40, 2147483647}));
  const std::string out = ReadText(log);
  EXPECT_NE(out.find("Applying code GOOD1"), std::string::npos) << out;
}

}  // namespace
}  // namespace quarn::test
