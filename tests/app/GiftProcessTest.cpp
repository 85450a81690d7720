#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/QuarnProcess.hpp"
#include "tests/app/SaveFolderFiles.hpp"

namespace quarn::test {
namespace {

// The reminders a first start of the day leaves in the save folder, by fire time and text.
std::vector<std::pair<std::string, std::string>> Reminders(const std::string& folder) {
  std::ifstream in(folder + "/notifications.json");
  auto j = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::pair<std::string, std::string>> out;
  if (!j.is_object()) return out;
  for (const auto& n : j["scheduled"]) out.emplace_back(n["time"], n["text"]);
  return out;
}

TEST(GiftProcess, TheRemindersOfAStartFollowThePlayerAndTheDate) {
  TempDir dir;
  auto start = [&](const std::string& save, const std::string& user, const std::string& date) {
    PrepareSaveFolder(dir.File(save),
                      {{"userId", user}, {"TutorialComplete", "1"}, {"NextGiftTime", "05/31/2026 09:00:00"}});
    ProcessResult r =
        RunQuarn({"--headless", "--frames", "150", "--date", date, "--save-dir", dir.File(save)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(SaveMember(dir.File(save), "PlaceGift"), "1") << "the gift was due and is placed";
    return Reminders(dir.File(save));
  };
  const auto first = start("a", "player-one", "2026-06-01T12:00");
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0].first.substr(0, 16), "06/02/2026 12:00");
  EXPECT_EQ(first[3].first.substr(0, 10), "06/16/2026") << "14 days after the next gift";
  // Each reminder names its gift; the chicken has a reminder of her own.
  for (const auto& [time, text] : first)
    EXPECT_TRUE(text.rfind("A free ", 0) == 0 ||
                text == "The chicken is waiting for you at the top of the tower!")
        << text;

  EXPECT_EQ(start("b", "player-one", "2026-06-01T12:00"), first) << "the same player on the same day";
  const auto later = start("c", "player-one", "2026-07-01T12:00");
  ASSERT_EQ(later.size(), 4u);
  EXPECT_EQ(later[0].first.substr(0, 10), "07/02/2026");
  // Another player on the same day: the same times, other gifts.
  const auto other = start("d", "player-two", "2026-06-01T12:00");
  ASSERT_EQ(other.size(), 4u);
  EXPECT_EQ(other[0].first, first[0].first);
  EXPECT_NE(other, first);
}

}  // namespace
}  // namespace quarn::test
