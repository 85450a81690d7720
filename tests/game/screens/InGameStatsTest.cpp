#include <gtest/gtest.h>

#include <string>

#include "engine/services/RemoteConfigFile.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/screens/InGameStatsView.hpp"
#include "game/screens/PowerupCounter.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "tests/game/screens/ScreenSession.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

// A run of a player who owns power-ups: the HUD's stock of them at the start, the active ones on the
// heroine in a centred row, and the mission counters once she leaves the start and the selectors.
class InGameStatsTest : public testing::Test {
 protected:
  void Start(bool shop) {
    if (!shop) SaveTempDir::WriteFile(dir / eng::RemoteConfigFile::FileName, R"({"shop_enabled": false})");
    g = std::make_unique<MainGame>(
        1,
        [](SaveGame& s) {
          MainGame::FixPlayer(s);
          s.SetTutorialComplete(true);
          s.IncreasePowerUpCount("HardBoots", 1);
          s.IncreasePowerUpCount("Armor", 2);
          s.IncreasePowerUpCount("BombX3", 1);
        },
        MainGame::FixedDay, dir.Path().string());
    ASSERT_GT(g->RunUntil([&] { return Game::HasInstance() && g->game().Ready() && Gui::Instance().Ready(); },
                          1500),
              0);
    renderer = eng::SdlRenderer::CreateOffscreen(g->engine.ScreenWidth(), g->engine.ScreenHeight(),
                                                 g->engine.Text());
    GameArt::Prepare(g->engine);
    g->engine.GetGraphics().Bind(*renderer);
    stats = Gui::Views().Get<InGameStatsView>("InGameStatsView");
    ASSERT_NE(stats, nullptr);
    g->game().StartRun();
    // The intro, then the group it leads to.
    ASSERT_GT(g->RunUntil([&] { return stats->Visible() && !stats->IsPlaying(); }, 300), 0);
    g->input.Frames(2);
    ASSERT_GT(g->RunUntil([&] { return !stats->IsPlaying(); }, 300), 0);
  }
  Digger& Heroine() { return *g->game().Digger.Get(); }
  // A quick stroke across a third of the screen from its centre, one event per frame.
  void Swipe(float dx, float dy) {
    const float w = float(g->engine.ScreenWidth()), h = float(g->engine.ScreenHeight());
    const eng::Vec2 from{w * 0.5f, h * 0.5f}, d{dx * w * 0.3f, dy * h * 0.3f};
    g->input.Frame({Finger(eng::InputEventType::TouchDown, from)});
    g->input.Frame({Finger(eng::InputEventType::TouchMove, from + d * 0.5f)});
    g->input.Frame({Finger(eng::InputEventType::TouchUp, from + d)});
    g->input.Frames(12);
  }
  std::string Section() {
    const TileMap* map = World::Instance().GetSection(Heroine().Coord.Section);
    return map ? map->Owner().Name() : "none";
  }
  std::string Stock(size_t i) {
    const PowerupCounter* c = stats->PowerupCounters[i].Get();
    return std::string(ToString(c->Kind())) + " " + c->CountText->ActualText();
  }

  SaveTempDir dir;
  std::unique_ptr<MainGame> g;
  std::unique_ptr<eng::SdlRenderer> renderer;
  InGameStatsView* stats = nullptr;
};

TEST_F(InGameStatsTest, TheStockShowsAtTheStartThenGivesWayToTheMissions) {
  Start(true);
  EXPECT_TRUE(stats->PowerupCounterParent->ActiveInTree());
  EXPECT_FALSE(stats->MissionCounterParent->ActiveInTree());
  // In the kinds' order, the triple bomb counted as three single ones.
  ASSERT_EQ(stats->PowerupCounterCount(), 3);
  EXPECT_EQ(Stock(0), "BombX1 ×3");
  EXPECT_EQ(Stock(1), "HardBoots ×1");
  EXPECT_EQ(Stock(2), "Armor ×2");
  EXPECT_FALSE(stats->PowerupCounters[3]->Owner().ActiveInTree());
  const float step = stats->PowerupCounters[0]->Owner().GetTransform().LocalPosition().y -
                     stats->PowerupCounters[2]->Owner().GetTransform().LocalPosition().y;
  EXPECT_FLOAT_EQ(step, 2 * stats->MissionCounterSeparation);
  EXPECT_EQ(stats->PowerupCounters[1]->Icon->Sprite, "HardBootsIcon");
  for (const char* language : {"English", "Arabic"}) {
    ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
    g->input.Frames(2);
    ExpectTextsOnPlates(Gui::Instance().Painter().Text(), stats->Owner(), language);
    Shoot(g->engine, *renderer, std::string("hud-stock-") + language);
  }
  ASSERT_TRUE(Gui::Instance().Texts().SetLanguage("English"));

  // Down through the start and the selectors, stepping aside where a floor does not break.
  const eng::Vec2 strokes[] = {{0, -1}, {0, -1}, {-1, 0}, {0, -1}, {0, -1}, {1, 0}, {1, 0}};
  for (int i = 0; i < 120 && !stats->PowerupsHidden(); ++i) Swipe(strokes[i % 7].x, strokes[i % 7].y);
  ASSERT_TRUE(stats->PowerupsHidden()) << "she left the start: " << Section();
  EXPECT_EQ(Section().find("PowerUpSelector"), std::string::npos);
  EXPECT_GT(g->RunUntil([&] { return stats->MissionCounterParent->ActiveInTree(); }, 30), 5)
      << "after the slide";
  EXPECT_FALSE(stats->PowerupCounterParent->ActiveInTree());
}

TEST_F(InGameStatsTest, WithTheShopOffTheMissionsShowRightAfterTheIntro) {
  Start(false);
  EXPECT_TRUE(stats->PowerupsHidden());
  EXPECT_FALSE(stats->PowerupCounterParent->ActiveInTree());
  EXPECT_TRUE(stats->MissionCounterParent->ActiveInTree());
}

// Five active power-ups in four columns: four in the first row, the fifth at the start of the second,
// the row centred; dying without a save-me pending clears them.
TEST_F(InGameStatsTest, ActivePowerUpsFillRowsCentredAndGoWithHerDeath) {
  Start(true);
  const auto& items = g->game().Items;
  int activated = 0;
  for (const char* name : {"Parachute", "HardBoots", "CoinMagnet", "FireWeapon", "Armor"})
    if (ItemDef* item = g->game().GetItem(name)) item->Activate(Heroine()), ++activated;
  ASSERT_EQ(activated, 5);
  g->input.Frame();
  ASSERT_EQ(stats->PowerUpIconCount(), 5);
  const eng::Vec2 sep = stats->PowerUpSeparation;
  std::string order;
  for (const auto& ref : items)
    if (ref->IsActive(Heroine())) order += ref->Name() + "Icon ";
  std::string shown;
  for (int k = 0; k < 5; ++k) {
    const GuiIcon& icon = *stats->PowerUpIcons[size_t(k)].Get();
    shown += icon.Sprite + " ";
    const eng::Vec3 p = icon.Owner().GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(p.x, sep.x * float(k % 4)) << k;
    EXPECT_FLOAT_EQ(p.y, sep.y * float(k / 4)) << k;
    EXPECT_FLOAT_EQ(icon.Owner().GetTransform().LocalScale().x, stats->PowerUpScale);
    EXPECT_TRUE(icon.Owner().ActiveInTree());
  }
  EXPECT_EQ(shown, order) << "in the item list's order";
  EXPECT_FALSE(stats->PowerUpIcons[5]->Owner().ActiveInTree());
  EXPECT_FLOAT_EQ(stats->PowerUps->GetTransform().LocalPosition().x, sep.x * (1 - 5) / 2.0f);
  Shoot(g->engine, *renderer, "hud-powerups-English");

  Heroine().Armor = false;  // one taken away: the rest close up
  g->input.Frame();
  EXPECT_EQ(stats->PowerUpIconCount(), 4);
  EXPECT_FLOAT_EQ(stats->PowerUps->GetTransform().LocalPosition().x, sep.x * (1 - 4) / 2.0f);

  g->input.Frames(40);  // past the start's protection
  Heroine().OnHit({0, -1, 0}, nullptr, nullptr);
  ASSERT_GT(g->RunUntil([&] { return Heroine().IsDead; }, 100), 0);
  EXPECT_EQ(stats->PowerUpIconCount(), 4) << "kept while the save-me offer stands";
  // The offer declined with the back key.
  for (int i = 0; i < 20 && Heroine().WaitingSave; ++i) {
    g->input.Frames(20);
    g->input.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyDown, eng::Key::Escape)});
    g->input.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyUp, eng::Key::Escape)});
  }
  ASSERT_FALSE(Heroine().WaitingSave);
  g->input.Frame();
  EXPECT_EQ(stats->PowerUpIconCount(), 0);
  EXPECT_EQ(stats->ActivePowerUps(), 0u);
  EXPECT_EQ(stats->CounterCount(), 0);
}

}  // namespace
}  // namespace quarn::test
