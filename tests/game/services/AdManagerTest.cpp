/*
 * Checks when advertising may show and what a player gets for it, with the editor's provider
 * standing in for a network: its card can be ended with a chosen outcome or left to run out. The
 * pacing tests write remote values into a temporary folder and then build the services on it, in
 * that order, because the values are read as the services start. The last test runs the whole game
 * to see input, interface and sound stop under a video and return after it.
 */
#include "game/services/AdManager.hpp"

#include <gtest/gtest.h>

#include "engine/render/Graphics.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/services/RemoteConfigFile.hpp"
#include "game/core/GameInput.hpp"
#include "game/gui/Gui.hpp"
#include "game/services/EditorProvider.hpp"
#include "game/services/Purchaser.hpp"
#include "tests/game/core/MainGame.hpp"
#include "tests/game/services/ServicesFixture.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

eng::InputEvent Key(eng::InputEventType type, eng::Key key) {
  eng::InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

// Throws when another provider is installed, so a test cannot run against it unnoticed.
EditorProvider& Editor(AdManager& ads) {
  return dynamic_cast<EditorProvider&>(ads.Provider());
}

// Asks for an interstitial; true when the stand-in's card came up (it is then watched to its end).
bool RequestInterstitial(ServicesFixture& s) {
  // The frame lets the request bring up its card before CardShowing() is read. End is called
  // whether or not a card came, so refused requests take the same path.
  s.ads->ShowInterstitial();
  s.engine.RunFrame();
  const bool shown = Editor(*s.ads).CardShowing();
  Editor(*s.ads).End(EditorProvider::Outcome::Watched);
  // Ten frames at most for the end of the card to reach the manager. The bound keeps a stuck video
  // from hanging the test, and the check after the loop reports it.
  for (int i = 0; i < 10 && s.ads->ShowingVideo(); ++i) s.engine.RunFrame();
  EXPECT_FALSE(s.ads->ShowingVideo());
  return shown;
}

TEST(AdPacing, InterstitialsShowOnTheRequestsTheRemoteValuesAllow) {
  struct Case {
    const char* remote;
    // An empty list means that none of the ten requests may show.
    std::vector<int> shownRequests;  // 1-based, of the first ten
    double hoursBetween = 0;         // wall-clock time between requests
  };
  // With frequency 3 and minimum 0, requests 3, 6 and 9 show. With frequency 1 and minimum 2 the
  // second request already shows, so the minimum counts the current request too. A gap of two
  // minutes lets only request 1 through while the clock hardly moves, but 3.0 / 60 hours is three
  // minutes between requests, and then all ten pass.
  const Case cases[] = {
      {R"({"interstitials_frequency": 3, "interstitials_minimum": 0})", {3, 6, 9}},
      {R"({"interstitials_frequency": 1, "interstitials_minimum": 2})", {2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {R"({"interstitials_frequency": 1, "interstitials_minimum": 0, "interstitials_frequency_in_minutes": 2})",
       {1}},
      {R"({"interstitials_frequency": 1, "interstitials_minimum": 0, "interstitials_frequency_in_minutes": 2})",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       3.0 / 60},
      {R"({})", {}},  // the defaults wait for fifteen requests
      {R"({"interstitials_enabled": false, "interstitials_minimum": 0, "interstitials_frequency": 1})", {}},
  };
  for (const Case& c : cases) {
    SaveTempDir dir;
    SaveTempDir::WriteFile(dir / eng::RemoteConfigFile::FileName, c.remote);
    ServicesFixture s(dir.Path());
    std::vector<int> shown;
    for (int request = 1; request <= 10; ++request) {
      if (RequestInterstitial(s)) shown.push_back(request);
      s.engine.AdvanceWallClock(c.hoursBetween);
    }
    EXPECT_EQ(shown, c.shownRequests) << c.remote << " every " << c.hoursBetween << " h";
    // The count is kept in the preferences and includes refused requests, so it is 10 in every
    // case, even with interstitials switched off.
    EXPECT_EQ(s.engine.GetPrefs().GetInt(AdProvider::ISShowCallsCount, 0), 10) << "requests are counted";
  }
}

TEST(AdPacing, NoInterstitialAfterAStorePurchaseOrBeforeRemoteValuesButVideosStillPlay) {
  for (const char* why : {"bought", "remote not ready"}) {
    SaveTempDir dir;
    SaveTempDir::WriteFile(dir / eng::RemoteConfigFile::FileName,
                           R"({"interstitials_frequency": 1, "interstitials_minimum": 0})");
    const bool bought = std::string(why) == "bought";
    // The remote values would allow an interstitial on every request, so a refusal can only come
    // from the cause under test: the purchase recorded in the preferences, or the remote service
    // left unstarted by the last argument.
    ServicesFixture s(
        dir.Path(),
        [bought](eng::Engine& e) { e.GetPrefs().SetInt(Purchaser::HasBoughtInShopKey, bought ? 1 : 0); },
        bought);
    if (!bought) s.ads->Init();  // advertising without the remote-configuration service
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(RequestInterstitial(s)) << why;
    bool rewarded = false;
    // Nobody ends this card, so within the 200 frames it runs out by itself and pays the reward. A
    // null skip callback is accepted.
    s.ads->ShowVideo([&] { rewarded = true; }, nullptr);
    s.engine.RunFrames(200);
    EXPECT_TRUE(rewarded) << why;
  }
}

TEST(RewardedVideo, AWatchedVideoRewardsASkippedOrFailedOneDoesNotAndTenAreAllThereIs) {
  SaveTempDir dir;
  ServicesFixture s(dir.Path());
  AdManager& ads = *s.ads;
  EditorProvider& editor = Editor(ads);
  std::vector<std::string> placements;
  ads.OnShowVideoSuccess.Subscribe([&](const std::string& p) { placements.push_back(p); });
  struct Case {
    std::optional<EditorProvider::Outcome> end;  // none: left to run its time
    const char* expected;
  };
  const Case cases[] = {
      {std::nullopt, "reward"},
      {EditorProvider::Outcome::Skipped, "skip"},
      {EditorProvider::Outcome::Error, "skip"},
      {EditorProvider::Outcome::Watched, "reward"},
  };
  // Lowered once per case below, the skipped and failed ones included: a video is used up when its
  // card comes up, not when it pays.
  int videos = EditorProvider::StartVideos;
  for (const Case& c : cases) {
    std::string result;
    ASSERT_TRUE(ads.VRAvailable());
    // The callbacks append instead of assigning, so a second call would show, for example as
    // "rewardreward" or "rewardskip".
    ads.ShowVideo([&] { result += "reward"; }, [&] { result += "skip"; });
    s.engine.RunFrames(2);
    EXPECT_TRUE(ads.ShowingVideo());
    EXPECT_TRUE(editor.CardShowing());
    EXPECT_EQ(editor.Videos(), --videos);
    if (c.end) editor.End(*c.end);
    // A card ended by hand needs three frames to report; one left alone needs its full time at 60
    // frames a second and the same three.
    s.engine.RunFrames(c.end ? 3 : int(EditorProvider::CardSeconds * 60) + 3);
    EXPECT_EQ(result, c.expected);
    EXPECT_FALSE(ads.ShowingVideo());
  }
  // Two of the four cases paid, so success was announced twice, and ShowVideo without a placement
  // reports "Unknown".
  EXPECT_EQ(placements, (std::vector<std::string>{"Unknown", "Unknown"}));
  // Uses up what the four cases left, six of the ten. Both callbacks may be null.
  while (editor.Videos() > 0) {
    ads.ShowVideo(nullptr, nullptr);
    s.engine.RunFrames(1);
    editor.End(EditorProvider::Outcome::Watched);
    s.engine.RunFrames(3);
  }
  EXPECT_FALSE(ads.VRAvailable()) << "ten videos per start";
  std::string result;
  // With no videos left the request is still answered, by the skip callback and without a card, so
  // the caller is not left waiting.
  ads.ShowVideo([&] { result = "reward"; }, [&] { result = "skip"; });
  s.engine.RunFrames(1);
  EXPECT_FALSE(editor.CardShowing());
  EXPECT_EQ(result, "skip");
}

TEST(RewardedVideo, TheGameGoesQuietAndStillWhileAVideoCoversItAndComesBackAfter) {
  MainGame g(1, [](SaveGame& s) { s.SetTutorialComplete(true); });
  // HasInstance() comes first so that the game is not asked for anything before it exists.
  ASSERT_GT(g.RunUntil([&] { return Game::HasInstance() && g.game().Ready() && !g.game().Loading(); }, 1500),
            0);
  AdManager& ads = AdManager::Instance();
  ASSERT_TRUE(ads.VRAvailable()) << "the consent step started advertising";
  std::string result;
  ads.ShowVideo([&] { result = "reward"; }, [&] { result = "skip"; });
  g.input.Frames(2);
  EXPECT_TRUE(Editor(ads).CardShowing());
  EXPECT_FALSE(GameInput::Instance().Enabled());
  EXPECT_FALSE(Gui::Instance().Enabled());
  EXPECT_TRUE(eng::AudioListener::Paused(g.engine));
  // The card is drawn over everything: a full-screen magenta rectangle and the stand-in's text.
  bool card = false;
  // The kind is tested before TextOf, so only text commands are asked for their text.
  for (const eng::DrawCommand& c : g.engine.GetGraphics().Stage(eng::Graphics::Gui).list.Commands())
    card = card ||
           (c.kind == eng::DrawKind::Text && g.engine.GetGraphics().Stage(eng::Graphics::Gui).list.TextOf(c) == EditorProvider::CardText);
  EXPECT_TRUE(card);
  // Escape skips the card. After that the reward must be withheld, and input, interface and sound
  // must all be back.
  g.input.Frame({Key(eng::InputEventType::KeyDown, eng::Key::Escape)});  // skipped
  g.input.Frame({Key(eng::InputEventType::KeyUp, eng::Key::Escape)});
  g.input.Frames(2);
  EXPECT_EQ(result, "skip");
  EXPECT_TRUE(GameInput::Instance().Enabled());
  EXPECT_TRUE(Gui::Instance().Enabled());
  EXPECT_FALSE(eng::AudioListener::Paused(g.engine));
}

}  // namespace
}  // namespace quarn::test
