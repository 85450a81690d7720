/*
 * Checks the shop switch and the start of the services on the whole game. One test builds the game
 * in this process, with or without a remote flag file in its save folder, and reads the switch
 * early and again once the game is ready. The other runs the executable and searches its combined
 * output for lines that must or must not appear.
 */
#include <gtest/gtest.h>

#include "engine/services/RemoteConfigFile.hpp"
#include "game/services/Purchaser.hpp"
#include "tests/app/QuarnProcess.hpp"
#include "tests/game/core/MainGame.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

TEST(ShopSwitch, TheStoreKeepsTheShopOnFromTheFirstFrameAndTheRemoteFlagTurnsItOff) {
  for (bool shop : {true, false}) {
    SaveTempDir dir;
    if (!shop) SaveTempDir::WriteFile(dir / eng::RemoteConfigFile::FileName, R"({"shop_enabled": false})");
    MainGame g(
        1, [](SaveGame& s) { s.SetTutorialComplete(true); }, nullptr, dir.Path().string());
    g.input.Frames(2);
    // The run is generated once the heroine has loaded, later than this: it sees the switch.
    EXPECT_EQ(g.game().ShopEnabled(), shop);
    EXPECT_FALSE(g.game().Ready());
    ASSERT_GT(g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1500), 0);
    EXPECT_TRUE(Purchaser::Instance().IsInitialized());
    EXPECT_EQ(g.game().ShopEnabled(), shop);
  }
}

TEST(ServicesStartUp, TheGameStartsEveryServiceWithoutAMissingProviderOrAFailedStart) {
  TempDir dir;
  // SDL's dummy drivers let the run work without a display or a sound device.
  const ProcessResult r = RunQuarn({"--headless", "--frames", "120", "--save-dir", dir.Path().string()},
                                   {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string log = r.out + r.err;
  // "nitialization failed" lacks its first letter so that it matches both a capital and a small i.
  for (const char* bad :
       {"no provider", "initialisation failed", "nitialization failed", "InitializeFailed", "not ready"})
    EXPECT_EQ(log.find(bad), std::string::npos) << bad << " in:\n" << log;
  for (const char* good :
       {"OnInitialized: PASS", "RemoteConfig configured and ready!", "Remote data loaded and ready"})
    EXPECT_NE(log.find(good), std::string::npos) << good << " missing in:\n" << log;
}

}  // namespace
}  // namespace quarn::test
