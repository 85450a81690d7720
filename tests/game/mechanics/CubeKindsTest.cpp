/*
 * Drives the special blocks of a level through small scenes drawn as rows of characters, where x
 * is the column and y the row counted from the top. A test builds a scene, feeds it keys and
 * frames or strikes a block directly with OnHit, then compares the grid, the heroine and what the
 * game link recorded. Tests that need items use RewardSection, which puts an item list and a
 * recording ShopLink behind the scene and resets the shared SaveGame before and after.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.hpp"
#include "game/mechanics/ArmorDef.hpp"
#include "game/mechanics/BarsCube.hpp"
#include "game/mechanics/BombDef.hpp"
#include "game/mechanics/ChickenDef.hpp"
#include "game/mechanics/CrackedCube.hpp"
#include "game/mechanics/FortuneDef.hpp"
#include "game/mechanics/GiftCube.hpp"
#include "game/mechanics/HardBootsDef.hpp"
#include "game/mechanics/MovingCube.hpp"
#include "game/mechanics/ParachuteDef.hpp"
#include "game/mechanics/PowerUpCube.hpp"
#include "game/mechanics/PushCube.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "game/mechanics/WatchAdCube.hpp"
#include "game/progression/SaveGame.hpp"
#include "tests/game/world/WorldFixture.hpp"
#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

using test::MiniSection;

// Finds a block by the cell it was built in, not the one it is in now: a cube drawn at (2, 0) is
// still found there after it has slid to (6, 0). The result of Get is dereferenced unchecked, so
// the drawn tile must carry a T.
template <class T>
T& Cube(MiniSection& s, int x, int y) {
  return *s.Built(x, y)->Get<T>();
}

// --- cracked ---

TEST(SpecialCubeTest, ACrackedFloorGivesWayHalfASecondAfterSheStepsOnIt) {
  MiniSection s({
      "#@..#",
      "#X%X#",
      "#...#",
      "#XXX#",
  });
  s.Frames(2);
  s.Frame("R");
  s.Frames(30);  // she arrives and stands on it
  CrackedCube& cracked = Cube<CrackedCube>(s, 2, 1);
  EXPECT_TRUE(cracked.Breaking());
  EXPECT_FALSE(cracked.Broken());
  // The 30 frames before were half a second and included her walk, so the floor was cracking but
  // still whole; 40 more carry it past its half second.
  s.Frames(40);
  EXPECT_TRUE(cracked.Broken());
  s.Frames(60);
  EXPECT_EQ(s.At(2, 2), s.digger);
  EXPECT_EQ(s.link.brokenNames, (std::vector<std::string>{"%"})) << "the stepper earns the break";
}

TEST(SpecialCubeTest, AnEnemyOnACrackedFloorNeverWalksOffIt) {
  MiniSection s({
      "#@...e..#",
      "#XXXX%XX#",
      "#XXXXXXX#",
  });
  Walker* enemy = s.FirstWalker('e');
  // The tries go left, right, left. Both neighbouring cells are empty with solid floor under them,
  // so it is the cracked block at column 5 that keeps the enemy there.
  for (int i = 0; i < 3; ++i) {
    enemy->Move(i % 2 ? eng::Vec3::Right() : eng::Vec3{-1, 0, 0});
    s.Frames(30);
    EXPECT_EQ(enemy->Wo->Coord.x, 5);
  }
}

// --- push ---

TEST(SpecialCubeTest, APushCubeStruckAgainstSomethingSolidBreaks) {
  MiniSection s({"#@PX#", "#XXX#"});
  s.Frames(2);
  s.Frame("R");
  s.Frames(30);
  EXPECT_TRUE(Cube<PushCube>(s, 2, 0).Broken());
  EXPECT_EQ(s.At(2, 0), nullptr);
}

TEST(SpecialCubeTest, APushCubeKillsTheEnemyInItsWayAndSlidesOnToTheNextSolidBlock) {
  MiniSection s({
      "#@P.e..X#",
      "#XXXXXXX#",
  });
  s.Frames(2);
  WorldObject* enemy = s.At(4, 0);
  // Coins and combo have to be in place before the kill: 10 coins times a combo of 2 gives the 20
  // checked below.
  enemy->Coins = 10;
  s.link.combo = 2;
  s.Frame("R");
  s.Frames(120);
  PushCube& cube = Cube<PushCube>(s, 2, 0);
  EXPECT_TRUE(enemy->Broken());
  EXPECT_FALSE(cube.Broken());
  // The cube starts at column 2, runs over the enemy at column 4 and stops at column 6, the last
  // free cell before the block at column 7.
  EXPECT_EQ(s.At(6, 0), &cube);
  EXPECT_EQ(cube.RedirectCoins.Get(), s.digger);
  EXPECT_EQ(s.digger->Coins, 20) << "the kill pays her, combo included";
}

TEST(SpecialCubeTest, AFallingPushCubeCrushesTheEnemyItLandsOn) {
  MiniSection s({
      "#@P..#",
      "#XXX.#",
      "#....#",
      "#...e#",
      "#XXXX#",
  });
  s.Frames(2);
  WorldObject* enemy = s.At(4, 3);
  // The floor ends at column 3, so the cube leaves it at column 4 and falls from row 0 to row 3,
  // into the enemy's cell.
  s.Frame("R");
  s.Frames(180);
  EXPECT_TRUE(enemy->Broken());
  EXPECT_EQ(s.At(4, 3), &Cube<PushCube>(s, 2, 0));
}

TEST(SpecialCubeTest, CoinsOfAKillByAnUnpushedCubeAreLost) {
  MiniSection s({"#@.P.e#", "#XXXXX#"});
  PushCube& cube = Cube<PushCube>(s, 3, 0);
  // The cube is credited with a kill although no one has pushed it, so there is no one to pass the
  // 15 coins on to, and it does not keep them itself.
  cube.IncrementCoins(s.At(5, 0), 15);
  EXPECT_EQ(cube.Coins, 0);
  EXPECT_EQ(s.digger->Coins, 0);
}

// --- bars ---

TEST(SpecialCubeTest, BarsLetLightOutOnlyTowardATileWithinEightCells) {
  MiniSection s({
      "#B..........",
      "@.......B..X",
      "XXXXXXXXXXXX",
  });
  // LightRays[0] looks left and LightRays[1] right. This cube has the wall beside it on the left
  // and ten empty cells on the right. The one at column 8 has the heroine exactly eight cells to
  // its left, which still counts, and a block three cells to its right.
  BarsCube& nearWall = Cube<BarsCube>(s, 1, 0);
  EXPECT_TRUE(nearWall.LightRays[0]->ActiveSelf());
  EXPECT_FALSE(nearWall.LightRays[1]->ActiveSelf()) << "ten empty cells to its right";
  BarsCube& middle = Cube<BarsCube>(s, 8, 1);
  EXPECT_TRUE(middle.LightRays[0]->ActiveSelf()) << "the heroine eight cells away";
  EXPECT_TRUE(middle.LightRays[1]->ActiveSelf());
}

// --- moving ---

TEST(SpecialCubeTest, ObjectTranslationIsARoundedTriangleWave) {
  ObjectTranslation t;
  t.Forward = t.Backward = 1;
  t.Period = 2;
  // Pairs of a fraction of the period and the height expected there; with Period 2 the peak at
  // 0.25 falls at 0.5 s. A straight triangle wave would give 0.4 at 0.1 and 0.8 at 0.2, while
  // these values rise faster and flatten out near the peak.
  const std::pair<float, float> expected[] = {{0, 0},       {0.1f, 0.5f}, {0.2f, 0.9375f}, {0.25f, 1},
                                              {0.4f, 0.5f}, {0.5f, 0},    {0.6f, -0.5f},   {0.75f, -1}};
  for (auto [alpha, y] : expected) EXPECT_NEAR(t.AtTime(alpha * t.Period).y, y, 1e-4f) << alpha;
  t.SetMove(false, 0.5f);  // stopped on the way up: it finishes the half swing and rests
  // 0.8 s is fraction 0.4, where the stopped motion still matches the wave's 0.5. 1.2 s is
  // fraction 0.6, where the wave would be at -0.5, but the motion has ended at 0.
  EXPECT_NEAR(t.AtTime(0.8f).y, 0.5f, 1e-4f);
  EXPECT_EQ(t.AtTime(1.2f).y, 0);
}

TEST(SpecialCubeTest, AMovingCubeCarriesItsRiderUp) {
  MiniSection s({
      "#...#",
      "#.w.#",
      "#.M.#",
      "#...#",
      "#XXX#",
  });
  MovingCube& cube = Cube<MovingCube>(s, 2, 2);
  cube.Translation.Forward = cube.Translation.Backward = 1;
  cube.Translation.Period = 2;
  WorldObject* rider = s.At(2, 1);
  s.Frames(30);  // a quarter period: one unit up
  EXPECT_EQ(s.At(2, 1), &cube);
  EXPECT_EQ(s.At(2, 0), rider);
}

TEST(SpecialCubeTest, AMovingCubeThatWouldPushItsRiderIntoAnOccupiedCellStays) {
  MiniSection s({
      "#.X.#",
      "#.w.#",
      "#.M.#",
      "#...#",
      "#XXX#",
  });
  MovingCube& cube = Cube<MovingCube>(s, 2, 2);
  cube.Translation.Forward = cube.Translation.Backward = 1;
  cube.Translation.Period = 2;
  // The start is kept because the cube does move a little: the block at (2, 0) leaves the rider
  // nowhere to go, so the cube may rise only within its own cell. Cells are one unit high, which
  // makes half a unit the limit.
  eng::Vec3 start = cube.Owner().GetTransform().LocalPosition();
  s.Frames(30);
  EXPECT_EQ(s.At(2, 2), &cube);
  float rise = cube.Owner().GetTransform().LocalPosition().y - start.y;
  EXPECT_GT(rise, 0.3f);
  EXPECT_LE(rise, 0.5f) << "held at its last free position";
}

// A block on a section's top row rises into the section above, carrying its rider there.
TEST(SpecialCubeTest, AMovingCubeOnTheTopRowRisesIntoTheSectionAbove) {
  test::WorldSetup w;
  // maps[0] is the upper section and maps[1] the one below it. The upper one is set up first
  // because InitializeSection takes it as the neighbour of the next.
  TileMap* maps[2] = {};
  for (int i = 0; i < 2; ++i) {
    TileMap* map = w.world->InstantiateSection(
        test::MakeSectionTemplate(w.engine, "S" + std::to_string(i), 3, 3, false));
    map->Flippable = false;
    w.world->Sections.emplace_back(map);
    w.world->InitializeSection(*map, i ? maps[i - 1] : nullptr, 1);
    map->Owner().SetActive(true);
    maps[i] = map;
  }
  auto place = [&](TileMap& map, int x, int y) -> eng::SceneObject& {
    eng::SceneObject& o = w.engine.CreateObject("Tile", map.TilesParent.Get());
    o.GetTransform().SetLocalPosition(map.LocalPosition({x, y}));
    return o;
  };
  // The rider stands in the gap of the upper section's floor, on the block below it.
  eng::SceneObject& riderObject = place(*maps[0], 5, 2);
  riderObject.Add<Walker>();
  WorldObject& rider = riderObject.Add<WorldObject>();
  MovingCube& cube = place(*maps[1], 5, 0).Add<MovingCube>();
  cube.Translation.Forward = cube.Translation.Backward = 1;
  cube.Translation.Period = 2;
  // A tile's own Coord and the section's grid entry have to agree, and placing the object sets
  // neither. The first number of a Coord is the section: the rider is in row 2 of section 0, the
  // cube just below it in row 0 of section 1.
  rider.Coord = {0, 5, 2};
  cube.Coord = {1, 5, 0};
  maps[0]->SetTileAt(5, 2, &rider);
  maps[1]->SetTileAt(5, 0, &cube);
  w.world->Ready = true;
  for (int i = 0; i < 30; ++i) w.engine.RunFrame();  // a quarter period: one unit up
  EXPECT_EQ(cube.Coord, Coord(0, 5, 2));
  EXPECT_EQ(rider.Coord, Coord(0, 5, 1));
  EXPECT_EQ(maps[1]->TileAt(5, 0), nullptr);
  // Hung under the upper section now, it keeps to its path: back down a quarter period later, and on
  // down into the cell below its start.
  for (int i = 0; i < 30; ++i) w.engine.RunFrame();
  EXPECT_EQ(cube.Coord, Coord(1, 5, 0));
  EXPECT_EQ(rider.Coord, Coord(0, 5, 2));
  for (int i = 0; i < 30; ++i) w.engine.RunFrame();
  EXPECT_EQ(cube.Coord, Coord(1, 5, 1));
  // World height is compared because a local position depends on the section the cube hangs under,
  // and that has changed along the way.
  EXPECT_NEAR(cube.Owner().GetTransform().Position().y, w.world->GetPositionFromCoord({1, 5, 1}).y, 0.05f);
}

// --- reward cubes ---

// The game's item list and the views behind the reward cubes.
struct ShopLink : test::RecordingDiggerLink {
  std::string gift;
  std::vector<std::string> redeemed, shown, events;
  bool pending = false, storeView = false;
  int tryViews = 0, counterRefreshes = 0;
  // At most one cube has the view. ShowStoreItemView takes it over without logging a hide for the
  // cube that had it, and a hide from a cube that does not have it is ignored.
  const StoreCube* viewShownFor = nullptr;
  std::vector<std::string> viewLog;

  std::string ChooseGift() override { return gift; }
  void RedeemGift(const std::string& n) override { redeemed.push_back(n); }
  bool HasPendingCharacters() override { return pending; }
  void ShowTryCharacterView() override { ++tryViews; }
  void ShowItemGet(const std::string& n) override { shown.push_back(n); }
  void RefreshPowerUpCounters() override { ++counterRefreshes; }
  void RegisterActivatePowerupEvent(const std::string& kind) override { events.push_back(kind); }
  bool HasStoreItemView() override { return storeView; }
  bool StoreItemViewShownFor(const StoreCube& c) override { return viewShownFor == &c; }
  void ShowStoreItemView(StoreCube& c) override {
    viewShownFor = &c;
    viewLog.push_back("show " + c.Item()->Name());
  }
  void HideStoreItemView(StoreCube& c) override {
    if (viewShownFor != &c) return;
    viewShownFor = nullptr;
    viewLog.push_back("hide " + c.Item()->Name());
  }
};

// A section with the game's items on the shelf, all with the same icon.
struct RewardSection {
  explicit RewardSection(const std::vector<std::string>& rows) : s(rows) {
    s.digger->SetGameLink(&link);
    eng::SceneObject& icon = s.engine.CreateObject("ItemIcon");
    icon.SetActive(false);
    // The five priced items run from 60 to 350 coins. Fortune and Chicken cost 0 and stay out of
    // the store selections below; a cube given Fortune by hand shows the advert badge instead of a
    // price.
    s.AddItem<BombDef>("BombX1", 60, &link).Count = 1;
    s.AddItem<BombDef>("BombX3", 150, &link).Count = 3;
    s.AddItem<ParachuteDef>("Parachute", 150, &link);
    s.AddItem<HardBootsDef>("HardBoots", 250, &link);
    s.AddItem<ArmorDef>("Armor", 350, &link);
    s.AddItem<FortuneDef>("Fortune", 0, &link);
    s.AddItem<ChickenDef>("Chicken", 0, &link);
    for (ItemDef* item : link.shelf) item->Icon = &icon;
    // The save is one shared instance, so what another test left there is wiped here. A test that
    // needs a stock or a world level has to set it after building the section.
    SaveGame::Reset();
  }
  ~RewardSection() { SaveGame::Reset(); }
  ItemDef& Item(const std::string& name) { return *link.GetItem(name); }
  MiniSection s;
  ShopLink link;
};

TEST(SpecialCubeTest, AGiftCubeShowsTheDueGiftAndOnlyTheHeroineRedeemsIt) {
  RewardSection r({"#@G.e#", "#XXXXX#"});
  // Set after the section is built but before a frame runs: the cube asks for its gift during the
  // first frames, not at its construction.
  r.link.gift = "Chicken";
  r.s.Frames(2);
  GiftCube& gift = Cube<GiftCube>(r.s, 2, 0);
  EXPECT_EQ(gift.Gift, "Chicken");
  EXPECT_EQ(gift.IconParent->ChildCount(), 1);
  gift.OnHit(eng::Vec3::Right(), r.s.At(4, 0), nullptr);
  EXPECT_FALSE(gift.Broken()) << "other hitters are ignored";
  r.s.Frame("R");
  r.s.Frames(30);
  EXPECT_TRUE(gift.Broken());
  EXPECT_EQ(r.link.redeemed, (std::vector<std::string>{"Chicken"}));
}

TEST(SpecialCubeTest, AGiftCubeWithNoGiftDueSaysSoAndRedeemsNothing) {
  eng::TestLog log;
  RewardSection r({"#@G#", "#XXX#"});
  r.s.Frames(2);
  r.s.Frame("R");
  r.s.Frames(30);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "GiftCube: no gift to hand out"));
  EXPECT_TRUE(r.link.redeemed.empty());
}

struct PowerUpCase {
  const char* kind;
  int stock;
  const char* item;
  int bombs;  // what the item did for her
  bool parachute;
};

TEST(SpecialCubeTest, APowerUpCubeGrantsItsItemAndTakesOneFromTheStock) {
  // A stock of three BombX1 is handed out as one BombX3 worth three bombs, yet the stock drops by
  // one, from 3 to 2. With two in stock she gets a single bomb and 1 is left.
  for (PowerUpCase c : std::initializer_list<PowerUpCase>{{"BombX1", 2, "BombX1", 1, false},
                                                          {"BombX1", 3, "BombX3", 3, false},
                                                          {"Parachute", 1, "Parachute", 0, true}}) {
    RewardSection r({"#@U#", "#XXX#"});
    // The stock has to be in the save before Setup, which picks the item from it at once.
    SaveGame::Instance().IncreasePowerUpCount(c.kind, c.stock);
    PowerUpCube& cube = Cube<PowerUpCube>(r.s, 2, 0);
    cube.Setup(c.kind);
    EXPECT_EQ(cube.Item.Get(), &r.Item(c.item));
    EXPECT_EQ(cube.IconParent->ChildCount(), 1);
    r.s.Frames(2);
    r.s.Frame("R");
    r.s.Frames(30);
    EXPECT_TRUE(cube.Broken()) << c.kind;
    EXPECT_EQ(SaveGame::Instance().GetPowerUpCount(c.kind), c.stock - 1) << c.kind;
    EXPECT_EQ(r.s.digger->Bombs, c.bombs) << c.kind;
    EXPECT_EQ(r.s.digger->GetWalker()->AirControl, c.parachute) << c.kind;
    EXPECT_EQ(r.link.shown, (std::vector<std::string>{c.item}));
    EXPECT_EQ(r.link.events, (std::vector<std::string>{c.kind}));
    EXPECT_EQ(r.link.counterRefreshes, 1);
  }
}

TEST(SpecialCubeTest, APowerUpCubeWhoseItemIsUnknownIgnoresHits) {
  RewardSection r({"#@U#", "#XXX#"});
  PowerUpCube& cube = Cube<PowerUpCube>(r.s, 2, 0);
  // No item of that name is on the shelf, so Setup leaves Item null and adds no icon.
  cube.Setup("Jetpack");
  EXPECT_EQ(cube.Item.Get(), nullptr);
  cube.OnHit(eng::Vec3::Right(), r.s.digger, nullptr);
  EXPECT_FALSE(cube.Broken());
  EXPECT_EQ(cube.IconParent->ChildCount(), 0);
}

TEST(SpecialCubeTest, StoreCubesGetDifferentStoreItemsEvenBeforeTheBudgetAllowsAny) {
  RewardSection r({"#@OOO#", "#XXXXX#"});
  std::vector<StoreCube*> cubes{&Cube<StoreCube>(r.s, 2, 0), &Cube<StoreCube>(r.s, 3, 0),
                                &Cube<StoreCube>(r.s, 4, 0)};
  StoreCube::ChooseItems(cubes);
  std::set<std::string> items;
  for (StoreCube* c : cubes) {
    ASSERT_NE(c->Item(), nullptr);
    EXPECT_GT(c->Item()->Cost, 0) << c->Item()->Name();
    EXPECT_EQ(c->Price(), c->Item()->Cost);
    EXPECT_EQ(c->CostText, std::to_string(c->Price()));
    items.insert(c->Item()->Name());
  }
  EXPECT_EQ(items.size(), 3u);
}

TEST(SpecialCubeTest, OnceTheBudgetAllowsThemEveryAffordableItemNotActiveOnHerIsOffered) {
  RewardSection r({"#@OO#", "#XXXX#"});
  SaveGame::Instance().SetWorldLevel(2);  // 500 coins of budget
  r.Item("Parachute").Activate(*r.s.digger);
  std::vector<StoreCube*> cubes{&Cube<StoreCube>(r.s, 2, 0), &Cube<StoreCube>(r.s, 3, 0)};
  StoreCube::ChooseItems(cubes);
  std::set<std::string> chosen;
  for (ItemDef* item : StoreCube::ChosenItems()) chosen.insert(item->Name());
  // The dearest priced item costs 350, so the budget of 500 covers each of the five; the parachute
  // drops out because it is active on her.
  EXPECT_EQ(chosen, (std::set<std::string>{"Armor", "BombX1", "BombX3", "HardBoots"}));
  // The set above would hide a repeated entry, so the length of the list is checked too.
  // ChosenItems holds the whole selection, here four items for two cubes.
  EXPECT_EQ(StoreCube::ChosenItems().size(), 4u);
  EXPECT_NE(cubes[0]->Item(), cubes[1]->Item());
}

TEST(SpecialCubeTest, TheStoreViewFollowsTheHeroineInAndOutOfTheCellsAboveAndBelow) {
  RewardSection r({"#@..#", "#XOX#", "#...#", "#XXX#"});
  r.link.storeView = true;
  StoreCube& cube = Cube<StoreCube>(r.s, 2, 1);
  cube.Choose(r.Item("Armor"));
  r.s.Frames(2);
  // She starts at (1, 0), diagonal to the cube, so no view is open. A step right puts her above it
  // and a step left takes her away again.
  EXPECT_TRUE(r.link.viewLog.empty());
  r.s.Frame("R");
  r.s.Frames(30);
  r.s.Frame("L");
  r.s.Frames(30);
  EXPECT_EQ(r.link.viewLog, (std::vector<std::string>{"show Armor", "hide Armor"}));
}

TEST(SpecialCubeTest, AFreeStoreItemShowsTheAdvertBadgeAndItsPopoverOpensAboveOrBeside) {
  RewardSection r({"#@..#", "#XOX#", "#XXX#"});
  StoreCube& cube = Cube<StoreCube>(r.s, 2, 1);
  eng::SceneObject& price = r.s.engine.CreateObject("Price", &cube.Owner());
  eng::SceneObject& ad = r.s.engine.CreateObject("Ad", &cube.Owner());
  eng::SceneObject& popover = r.s.engine.CreateObject("Popover", &ad);
  // The containers are attached before Choose, because Choose itself switches between price and
  // badge: the checks follow it with no frame in between.
  cube.CostContainer = &price;
  cube.AdContainer = &ad;
  cube.AdPopover = &popover;
  cube.Choose(r.Item("Fortune"));
  EXPECT_FALSE(price.ActiveSelf());
  EXPECT_TRUE(ad.ActiveSelf());
  r.s.Frames(2);
  EXPECT_FALSE(popover.ActiveSelf()) << "it starts closed";
  cube.ShowAnimated();
  EXPECT_TRUE(popover.ActiveSelf());
  EXPECT_EQ(popover.GetTransform().LocalPosition(), (eng::Vec3{0, 0, 0.5f}));
  // She moves from (1, 0) to (2, 0), straight above the cube. The popover is still open, and the
  // second ShowAnimated places it anew for where she stands now.
  r.s.digger->MoveCoord({0, 2, 0});
  cube.ShowAnimated();
  EXPECT_EQ(popover.GetTransform().LocalPosition(), (eng::Vec3{0, 0, 0.85f}));
  cube.HideAnimated();
  EXPECT_FALSE(popover.ActiveSelf());
}

TEST(SpecialCubeTest, StoreCubesWithoutAnItemListStayEmptyAndCannotBeBought) {
  eng::TestLog log;
  MiniSection s({"#@O#", "#XXX#"});
  StoreCube& cube = Cube<StoreCube>(s, 2, 0);
  StoreCube::ChooseItems({&cube});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "ChooseItems: no items to choose from"));
  s.digger->Coins = 1000;
  EXPECT_FALSE(cube.BreakableBy(s.digger));
}

TEST(SpecialCubeTest, BuyingFromAStoreCubePaysItsPriceAndActivatesTheItemAMomentLater) {
  RewardSection r({"#@.#", "#.O#", "#XX#"});
  StoreCube& cube = Cube<StoreCube>(r.s, 2, 1);
  cube.Choose(r.Item("Parachute"));
  r.s.digger->Coins = 200;
  r.s.Frames(2);
  r.s.digger->MoveCoord({0, 2, 0});  // standing on it
  cube.OnHit(eng::Vec3::Down(), r.s.digger, nullptr);
  EXPECT_TRUE(cube.Broken());
  EXPECT_EQ(r.s.digger->Coins, 50);
  // Coins and cube go at once, 200 - 150 = 50, but the item takes effect later: she has no air
  // control yet and has it 15 frames on.
  EXPECT_FALSE(r.s.digger->GetWalker()->AirControl);
  r.s.Frames(15);
  EXPECT_TRUE(r.s.digger->GetWalker()->AirControl);
  EXPECT_EQ(r.link.shown, (std::vector<std::string>{"Parachute"}));
}

struct RefusalCase {
  int coins;
  bool active;
  const char* message;
};

TEST(SpecialCubeTest, AStoreCubeSheCannotBuyFromStaysAndSaysWhy) {
  // The price is 150: with 100 coins she is short, with 500 she could pay but already has the
  // parachute. Either way her coins stay untouched.
  for (RefusalCase c :
       std::initializer_list<RefusalCase>{{100, false, "NotEnoughCoins"}, {500, true, "ItemAlreadyActive"}}) {
    RewardSection r({"#@O#", "#XXX#"});
    StoreCube& cube = Cube<StoreCube>(r.s, 2, 0);
    cube.Choose(r.Item("Parachute"));
    r.s.digger->Coins = c.coins;
    if (c.active) r.Item("Parachute").Activate(*r.s.digger);
    cube.OnHit(eng::Vec3::Up(), r.s.digger, nullptr);
    EXPECT_FALSE(cube.Broken());
    EXPECT_EQ(cube.Message, c.message);
    EXPECT_EQ(r.s.digger->Coins, c.coins);
  }
}

TEST(SpecialCubeTest, ABombCanBeBoughtAgainWhileOneIsActive) {
  RewardSection r({"#@O#", "#XXX#"});
  StoreCube& cube = Cube<StoreCube>(r.s, 2, 0);
  cube.Choose(r.Item("BombX1"));
  r.Item("BombX1").Activate(*r.s.digger);  // she carries one already
  // Exactly the price of BombX1, so having just enough is sufficient and leaves 0.
  r.s.digger->Coins = 60;
  cube.OnHit(eng::Vec3::Down(), r.s.digger, nullptr);
  EXPECT_TRUE(cube.Broken());
  EXPECT_EQ(r.s.digger->Coins, 0);
  r.s.Frames(15);
  EXPECT_EQ(r.s.digger->Bombs, 2);
}

TEST(SpecialCubeTest, ASideSwipeAtAStoreCubeSheCannotAffordIsAWallHit) {
  RewardSection r({"#@O#", "#XXX#"});
  Cube<StoreCube>(r.s, 2, 0).Choose(r.Item("Armor"));
  r.s.digger->Coins = 10;
  r.s.Frames(2);
  r.s.Frame("R");
  r.s.Frames(30);
  EXPECT_FALSE(Cube<StoreCube>(r.s, 2, 0).Broken());
  EXPECT_EQ(r.s.digger->Animation()->TriggerCount("wallHitRight"), 1);
}

TEST(SpecialCubeTest, AWatchAdCubeOpensTheTryOfferWhileCharactersArePending) {
  for (bool pending : {true, false}) {
    eng::TestLog log;
    RewardSection r({"#@A#", "#XXX#"});
    r.link.pending = pending;
    r.s.Frames(2);
    WatchAdCube& cube = Cube<WatchAdCube>(r.s, 2, 0);
    EXPECT_TRUE(cube.Crown->ActiveSelf());
    r.s.Frame("R");
    r.s.Frames(30);
    // The cube breaks either way; the pending flag decides between opening the view and logging
    // the warning.
    EXPECT_TRUE(cube.Broken());
    EXPECT_EQ(r.link.tryViews, pending ? 1 : 0);
    EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "All princess are unlocked"), !pending);
  }
}

}  // namespace
}  // namespace quarn
