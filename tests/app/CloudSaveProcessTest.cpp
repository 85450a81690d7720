#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/app/QuarnProcess.hpp"
#include "tests/app/SaveFolderFiles.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

// Two installations of the game, each with its own save folder, signed in to one local cloud account.
class CloudSaveProcess : public ::testing::Test {
 protected:
  std::string Folder(const std::string& name) const { return dir.File(name); }

  void Prepare(const std::string& save, const nlohmann::json& members) {
    PrepareSaveFolder(Folder(save), members);
  }

  ProcessResult Play(const std::string& save, int frames = 120) {
    ProcessResult r = RunQuarn({"--headless", "--frames", std::to_string(frames), "--save-dir", Folder(save),
                                "--cloud-dir", Folder("cloud")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r.out += r.err;  // the log goes to the error stream
    return r;
  }

  std::string Member(const std::string& save, const std::string& key) {
    return SaveMember(Folder(save), key);
  }

  float PlayTime(const std::string& save) { return std::stof(Member(save, "PlayTime")); }

  std::vector<std::string> CloudFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Folder("cloud")))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
};

TEST_F(CloudSaveProcess, TheInstanceWithMorePlayTimeIsAdoptedOnTheOthersNextSignIn) {
  Prepare("phone", {{"PlayTime", "500"}, {"BestScore", "4242"}, {"CurrentCharacter", "Ivy"}});
  Prepare("tablet", {{"PlayTime", "20"}, {"BestScore", "7"}});
  Play("phone");
  ASSERT_TRUE(fs::exists(Folder("cloud/gamedata.sav")));

  ProcessResult tablet = Play("tablet");
  EXPECT_NE(tablet.out.find("greater playtime from internet 20"), std::string::npos) << tablet.out;
  // The game services, achievements, notifications and links all start with a provider.
  std::istringstream lines(tablet.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.find("no provider"), std::string::npos) << line;
    if (line.find("initialisation failed") != std::string::npos) {
      EXPECT_NE(line.find("Store initialisation failed"), std::string::npos) << line;  // not one of these
    }
    EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
  }
  EXPECT_EQ(Member("tablet", "BestScore"), "4242") << "the phone's progress came over";
  // The adopted copy counts 100 s more than the cloud's record of it, plus what the tablet played since.
  EXPECT_GT(PlayTime("tablet"), 600.f);

  // The tablet now has the longer history, so the phone takes it over at its next start.
  const float phoneBefore = PlayTime("phone");
  ProcessResult phone = Play("phone");
  EXPECT_NE(phone.out.find("greater playtime from internet"), std::string::npos) << phone.out;
  EXPECT_GT(PlayTime("phone"), phoneBefore + 100.f);
  EXPECT_EQ(Member("phone", "BestScore"), "4242");
}

TEST_F(CloudSaveProcess, ADamagedCloudCopyIsKeptAsideAndLosesNothing) {
  Prepare("phone", {{"PlayTime", "900"}, {"BestScore", "5000"}});
  Play("phone");
  const fs::path slot = Folder("cloud/gamedata.sav");
  const auto size = fs::file_size(slot);
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  const Damage damages[] = {
      {"cut short", [&] { fs::resize_file(slot, size / 2); }},
      {"overwritten", [&] { std::ofstream(slot, std::ios::binary) << std::string(size, 'x'); }},
      {"metadata garbled", [&] { std::ofstream(slot.string() + ".meta.json") << "{\"bytes\": 12"; }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    Play("phone");  // a good copy in the cloud again
    d.apply();
    Prepare("tablet", {{"PlayTime", "30"}, {"BestScore", "77"}});
    ProcessResult tablet = Play("tablet");
    EXPECT_NE(tablet.out.find("Cloud save gamedata.sav is damaged"), std::string::npos) << tablet.out;
    EXPECT_EQ(tablet.out.find("greater playtime from internet"), std::string::npos);
    EXPECT_EQ(Member("tablet", "BestScore"), "77") << "the local progress stays";
    // The damaged copy is kept beside the fresh upload of the tablet's own progress.
    int kept = 0;
    for (const std::string& name : CloudFiles()) kept += name.find(".damaged-") != std::string::npos;
    EXPECT_GE(kept, 1);
    ASSERT_TRUE(fs::exists(slot));
    EXPECT_NE(tablet.out.find("successfuly saved a game"), std::string::npos);
    fs::remove_all(Folder("tablet"));
  }
  EXPECT_EQ(Member("phone", "BestScore"), "5000");
}

}  // namespace
}  // namespace quarn::test
