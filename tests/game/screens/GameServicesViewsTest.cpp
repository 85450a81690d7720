/*
 * Plays the sign-in question, the leaderboard and the achievements of the game services through
 * touches and keys, against a local provider that keeps its data in a temporary folder.
 * ProviderSession starts the game and installs the provider, and the question has to be answered
 * and the game settled before scores are posted or a list is opened. The lists are opened through
 * GameServices, whose callback tells when the player has left them. The leaderboard's choice of
 * rows is tested on plain data without a game, and the last test draws the screens in several
 * languages to measure their texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/services/GameServicesLocal.hpp"
#include "game/core/GameInput.hpp"
#include "game/core/GameServices.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Localization.hpp"
#include "game/progression/AchievementManager.hpp"
#include "game/progression/GameServicesConfig.hpp"
#include "game/progression/GooglePlayManager.hpp"
#include "game/screens/GameServicesAchievementsView.hpp"
#include "game/screens/GameServicesGui.hpp"
#include "game/screens/GameServicesLeaderboardView.hpp"
#include "game/screens/GameServicesSignInView.hpp"
#include "tests/app/QuarnProcess.hpp"
#include "tests/game/screens/ScreenSession.hpp"

namespace quarn::test {
namespace {

using Answer = eng::GameServicesLocal::SignInAnswer;

// The main game on a local provider that asks through its sign-in screen, played through the screen.
struct ProviderSession {
  // The tutorial is marked complete so that no intro or hints stand between the start and the
  // question. The provider can only be made in the body, since it needs the main queue of the
  // engine that g has just created.
  explicit ProviderSession(const std::string& cloud, int width = 1080, int height = 1920)
      : g(1, [](SaveGame& s) { s.SetTutorialComplete(true); }, nullptr, {}, {width, height}) {
    auto provider = std::make_unique<eng::GameServicesLocal>(g.engine.MainQueue(), cloud, "Ada", Answer::Ask);
    local = provider.get();
    eng::GameServicesProvider::Install(g.engine, std::move(provider));
  }
  // The button's place is read at the moment of the tap, so it is hit wherever the current layout
  // has put it. Press and release go in as separate frames.
  void Tap(GuiButton& button) {
    const eng::Vec3 p =
        Gui::Instance().GuiCamera->WorldToScreenPoint(button.Owner().GetTransform().Position());
    g.input.Frame({Finger(eng::InputEventType::TouchDown, {p.x, p.y})});
    g.input.Frame({Finger(eng::InputEventType::TouchUp, {p.x, p.y})});
  }
  void Key(eng::Key key) {
    g.input.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyDown, key)});
    g.input.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyUp, key)});
  }
  // Waits up to 900 frames for the question and gives null when it never shows. The view is looked
  // up anew each frame because it may not exist during the first ones.
  GameServicesSignInView* AskedAtStart() {
    if (g.RunUntil(
            [] {
              auto* v = GameServicesGui::SignInView();
              return v && v->Visible();
            },
            900) < 0)
      return nullptr;
    return GameServicesGui::SignInView();
  }
  // True once the game is loaded, the sign-in has finished its work and the heroine takes input
  // again. Input is off while the question is open, so waiting for it also waits for the question
  // to be dealt with.
  bool Settled() {
    return g.RunUntil(
               [&] {
                 return Game::HasInstance() && g.game().Ready() && !g.game().Loading() &&
                        !GooglePlayManager::Instance().Working() && GameInput::Instance().Enabled();
               },
               900) > 0;
  }
  MainGame g;
  eng::GameServicesLocal* local;
};

TEST(GameServicesSignInView, ThePlayerAnswersTheStartUpQuestionByTouchOrKeys) {
  struct Case {
    const char* how;
    bool signedIn;
  };
  // Each case runs a game of its own on an empty folder, so an answer given in one cannot decide
  // the next.
  for (const Case c :
       {Case{"tap sign in", true}, Case{"tap not now", false}, Case{"space", true}, Case{"escape", false}}) {
    SCOPED_TRACE(c.how);
    TempDir dir;
    ProviderSession s(dir.File("cloud"));
    GameServicesSignInView* view = s.AskedAtStart();
    ASSERT_TRUE(view) << "the first start asks";
    EXPECT_NE(view->Owner().FindInTree("Text", eng::IncludeInactive::Yes)->Get<GuiText>()->Text().find("Ada"),
              std::string::npos);
    EXPECT_EQ(Gui::Instance().OnlyTouchView(), view) << "only the question takes touches";
    EXPECT_FALSE(GameInput::Instance().Enabled()) << "the heroine waits";
    // A std::string, because == on the plain char pointers would compare addresses and not the
    // words.
    const std::string how = c.how;
    if (how == "tap sign in") s.Tap(*view->SignInButton());
    if (how == "tap not now") s.Tap(*view->NotNowButton());
    if (how == "space") s.Key(eng::Key::Space);  // the focus starts on "Sign in"
    if (how == "escape") s.Key(eng::Key::Escape);
    ASSERT_TRUE(s.Settled());
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(GooglePlayManager::Instance().LoggedIn(), c.signedIn);
    // The refusal is what gets stored: "escape" must leave the key behind, while "space" signs in
    // and must not.
    EXPECT_EQ(s.g.engine.GetPrefs().HasKey(GooglePlayManager::DeclinedKey), !c.signedIn);
    EXPECT_EQ(Gui::Instance().OnlyTouchView(), nullptr);
    EXPECT_TRUE(Gui::Instance().Enabled());
  }
}

TEST(GameServicesLeaderboardView, TopRowsBestFirstAndThePlayersOwnRankBelowThem) {
  std::vector<eng::LeaderboardEntry> scores;
  // Scores fall by one from 1000, so P3 has 997 and stands fourth, and P10 has 990 and stands
  // eleventh.
  for (int i = 0; i < 12; ++i) scores.push_back({"P" + std::to_string(i), 1000 - i});
  using R = GameServicesLeaderboardView;
  EXPECT_EQ(R::Rows(scores, "P3").size(), size_t(R::TopRows));
  // P3 is already among the top rows, so the player's row is marked in place and none is added.
  EXPECT_TRUE(R::Rows(scores, "P3")[3].Own);
  const auto below = R::Rows(scores, "P10");
  // P10 is below the top rows and gets one extra row at the end, which carries the real rank and
  // not the row's number.
  ASSERT_EQ(below.size(), size_t(R::TopRows + 1));
  EXPECT_EQ(below.back().Rank, "11");
  EXPECT_EQ(below.back().Score, "990");
  EXPECT_TRUE(below.back().Own);
  EXPECT_TRUE(R::Rows({}, "Ada").empty());
  EXPECT_EQ(R::ShortName("Ada", 18), "Ada");
  // Each of these letters takes two bytes in UTF-8, so a cut after three bytes would split the
  // second one. The limit counts letters, and the closing mark comes on top of it.
  EXPECT_EQ(R::ShortName("ÅÅÅÅÅ", 3), "ÅÅÅ\xE2\x80\xA6") << "whole characters only";
}

// Every active text named `name` below the rows lays out no larger than `box`, so it keeps off its
// neighbours in the row (a title to one line, a name clear of the score).
void ExpectRowTextsWithin(eng::SceneObject& o, const std::string& name, eng::Vec2 box,
                          const std::string& where) {
  // Walks the whole tree below o, but not o itself. An inactive text is not measured, though its
  // children are still visited.
  for (eng::SceneObject* child : o.Children()) {
    if (const GuiText* t = child->Get<GuiText>(); t && child->Name() == name && child->ActiveInTree()) {
      // Measured as the text is laid out now, so a new language needs its frames before this is
      // called.
      const eng::Vec2 size = t->TextSize(Gui::Instance().Painter().Text());
      EXPECT_LE(size.x, box.x) << where << " " << t->Text();
      EXPECT_LE(size.y, box.y) << where << " " << t->Text();
    }
    ExpectRowTextsWithin(*child, name, box, where);
  }
}

// Signs in through the screen and leaves the game idle on the start of a run.
void SignIn(ProviderSession& s) {
  GameServicesSignInView* view = s.AskedAtStart();
  ASSERT_TRUE(view);
  s.Tap(*view->SignInButton());
  // After this the sign-in is no longer at work, so callers can post scores and open lists
  // straight away.
  ASSERT_TRUE(s.Settled());
}

TEST(GameServicesListViews, TheLeaderboardAndAchievementsOpenSwitchAndCloseWithInputBackOnce) {
  TempDir dir;
  ProviderSession s(dir.File("cloud"));
  SignIn(s);
  AchievementManager::Instance().NotifyMissionLevel(3);
  GameServices::PostScore(4321);
  s.g.input.Frames(5);

  // Counts how often the lists report being left; both ways of opening them below add to the same
  // number.
  int closed = 0;
  GameServices::ShowLeaderboard([&] { ++closed; });
  s.g.input.Frames(2);
  GameServicesLeaderboardView* board = GameServicesGui::LeaderboardView();
  ASSERT_TRUE(board && board->Visible());
  // The folder is new, so the score just posted is the only entry on the board.
  EXPECT_EQ(board->ShownRows(), 1);
  EXPECT_FALSE(GameInput::Instance().Enabled());
  s.Tap(*board->AchievementsButton());
  GameServicesAchievementsView* list = GameServicesGui::AchievementsView();
  ASSERT_TRUE(list && list->Visible());
  EXPECT_FALSE(board->Visible());
  EXPECT_EQ(list->Pages(), 4);
  EXPECT_EQ(list->Owner().FindInTree("Count", eng::IncludeInactive::Yes)->Get<GuiText>()->Text(),
            "2 of 20 unlocked");
  // The pages turn by touch and by the controller's focus.
  s.Tap(*list->NextButton());
  s.Tap(*list->NextButton());
  // Pages count from zero: two steps forward lead from 0 to 2, and one step back to 1.
  EXPECT_EQ(list->Page(), 2);
  s.Tap(*list->PreviousButton());
  EXPECT_EQ(list->Page(), 1);
  EXPECT_EQ(closed, 0) << "switching screens is not leaving them";
  s.Tap(*list->LeaderboardButton());
  ASSERT_TRUE(board->Visible());
  // The leaderboard was reached again by switching, yet leaving it must call the callback given
  // when it was first opened, and only once.
  s.Key(eng::Key::Escape);
  EXPECT_FALSE(board->Visible());
  s.g.input.Frames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(GameInput::Instance().Enabled()) << "the run can go on";
  EXPECT_EQ(Gui::Instance().OnlyTouchView(), nullptr);

  // Straight to the achievements, and back out with the back button.
  GameServices::ShowAchievements([&] { ++closed; });
  s.g.input.Frames(2);
  ASSERT_TRUE(list->Visible());
  s.Tap(*list->BackButton());
  s.g.input.Frames(2);
  EXPECT_EQ(closed, 2);
  EXPECT_TRUE(GameInput::Instance().Enabled());
}

TEST(GameServicesViews, PicturesInEnglishAndArabicWithEveryTextInsideItsPlate) {
  // The screen size is fixed when the game is made, so each size gets its own game, folder and
  // renderer.
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    TempDir dir;
    ProviderSession s(dir.File("cloud"), w, h);
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::CreateOffscreen(w, h, s.g.engine.Text());
    GameArt::Prepare(s.g.engine);
    s.g.engine.GetGraphics().Bind(*renderer);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    GameServicesSignInView* ask = s.AskedAtStart();
    ASSERT_TRUE(ask);
    // Spanish is checked for fit too; the pictures are of the left-to-right and the right-to-left layout.
    for (const std::string language : {"English", "Spanish", "Arabic"}) {
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
      s.g.input.Frames(2);
      ExpectTextsFit(ask->Owner(), {7.8f, 7.4f}, language + " sign-in " + size);
      if (language != "Spanish") Shoot(s.g.engine, *renderer, "services-signin-" + language + "-" + size);
    }
    ASSERT_TRUE(Gui::Instance().Texts().SetLanguage("English"));
    s.g.input.Frames(2);  // the buttons go back to their left-to-right places
    s.Tap(*ask->SignInButton());
    ASSERT_TRUE(s.Settled());
    // Other players of the same account folder, and the local player's best.
    std::vector<std::unique_ptr<eng::GameServicesLocal>> others;
    // Scores follow from the first letter: Bram gets 4000, Cleo 5000 and Dunya 6000, all below the
    // local player's 7000. The long name puts the width of the name column to the test.
    for (const char* other : {"Bram", "Cleo", "Dunya-with-a-rather-long-name"}) {
      others.push_back(std::make_unique<eng::GameServicesLocal>(s.g.engine.MainQueue(), dir.File("cloud"),
                                                                other, Answer::Accept));
      others.back()->Authenticate(nullptr);
      // The sign-in gets two frames to go through before a score is reported under that name.
      s.g.input.Frames(2);
      others.back()->ReportScore(GameServicesConfig::Of(s.g.engine).Leaderboard,
                                 3000 + 1000 * int(other[0] - 'A'), nullptr);
    }
    AchievementManager::Instance().NotifyScore(7000);
    GameServices::PostScore(7000);
    s.g.input.Frames(5);
    GameServices::ShowLeaderboard(nullptr);
    s.g.input.Frames(2);
    GameServicesLeaderboardView* board = GameServicesGui::LeaderboardView();
    ASSERT_TRUE(board && board->Visible());
    // Three other players and the local one.
    EXPECT_EQ(board->ShownRows(), 4);
    for (const std::string language : {"English", "Spanish", "Arabic"}) {
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
      s.g.input.Frames(2);
      ExpectTextsFit(board->Owner(), {8.2f, 15.0f}, language + " leaderboard " + size);
      // The name column is held to its own, narrower box, since a name can fit the plate and still
      // run into the score.
      ExpectRowTextsWithin(*board->Owner().Child("Rows"), "Name", {3.7f, 0.9f}, language + " " + size);
      if (language != "Spanish")
        Shoot(s.g.engine, *renderer, "services-leaderboard-" + language + "-" + size);
    }
    // The board is still in Arabic from the loop above, so this touches the button at its place in
    // the right-to-left layout.
    s.Tap(*board->AchievementsButton());
    GameServicesAchievementsView* list = GameServicesGui::AchievementsView();
    ASSERT_TRUE(list && list->Visible());
    // Set directly instead of by the page buttons. The numbers count from zero while the pictures
    // count from one, so page 2 is saved as "achievements3".
    for (int page : {0, 2, 3}) {
      list->ShowPage(page);
      for (const std::string language : {"English", "Spanish", "Arabic"}) {
        ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
        s.g.input.Frames(2);
        ExpectTextsFit(list->Owner(), {8.2f, 15.0f}, language + " achievements " + size);
        ExpectRowTextsWithin(*list->Owner().Child("Rows"), "Title", {4.8f, 0.6f}, language + " " + size);
        ExpectRowTextsWithin(*list->Owner().Child("Rows"), "Description", {6.4f, 0.95f},
                             language + " " + size);
        if (language != "Spanish")
          Shoot(s.g.engine, *renderer,
                "services-achievements" + std::to_string(page + 1) + "-" + language + "-" + size);
      }
    }
  }
}

}  // namespace
}  // namespace quarn::test
