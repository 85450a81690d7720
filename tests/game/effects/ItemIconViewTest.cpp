/*
 * Checks that item icons reach the screen by reading the draw commands of a small section built on
 * the shipped content, and that the shipped items have distinct, loadable art. IconSection sets up
 * the cubes, camera and world view; a test gives a cube an item, runs frames, then asks Drawn for
 * the sprites cut from that icon's atlas rectangle. A frame has to run after a change before its
 * commands show it. The last test needs no cubes and walks the item files directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/assets/AssetDb.hpp"
#include "engine/backend/headless/NullRenderOut.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/PowerUpCube.hpp"
#include "game/mechanics/RewardIcon.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "tests/helpers/MiniSection.hpp"
#include "tests/helpers/WorldDrawing.hpp"

namespace quarn {
namespace {

using test::MiniSection;

const std::string kContent = std::string(QUARN_SOURCE_DIR) + "/content";

// A section on the shipped content with a store cube and a power-up cube, drawn by the world's view.
struct IconSection {
  IconSection() : s({"#@.....#", "#.O..U.#", "#XXXXXX#"}) {
    // The root has to be set before the first template or art lookup, since those read from the
    // shipped content.
    s.engine.Assets().SetRoot(kContent);
    eng::SceneObject& cam = s.engine.CreateObject("Camera");
    cam.GetTransform().SetPosition({s.Centre(3, 1).x, s.Centre(3, 1).y, -10});
    cam.Add<eng::Camera>().OrthographicSize = 3;
    view = &test::AddWorldView(s.engine);
    for (auto [glyph, recipe] :
         {std::pair{"#", "TowerWall"}, {"X", "UnbreakableCube"}, {"O", "StoreCube"}, {"U", "PowerUpCube"}})
      view->Alias(glyph, recipe);
    s.engine.GetGraphics().Bind(out);
    // The casts are unchecked, so these cells must match the map above: column 2 of the middle row
    // is O, column 5 is U.
    store = static_cast<StoreCube*>(s.At(2, 1));
    powerUp = static_cast<PowerUpCube*>(s.At(5, 1));
    store->IconScale = powerUp->IconScale = {0.6f, 0.6f, 0.6f};
  }
  // Returns the component on the asset database's own template, not a copy, so a change made
  // through it would reach later users of that item. A missing item is reported by name instead of
  // being dereferenced.
  ItemDef& Item(const std::string& name) {
    eng::SceneObject* o = s.engine.Assets().Template("items/" + name + ".json");
    if (!o || !o->Get<ItemDef>()) eng::RaiseError("no item " + name);
    return *o->Get<ItemDef>();
  }
  const eng::ArtSprite& Art(const std::string& recipe) {
    const eng::ArtLibrary& art = test::Art(s.engine);
    return art.Sprite(art.Find(recipe));
  }
  // The loose-layer sprites cut from the recipe's atlas rectangle.
  std::vector<const eng::DrawCommand*> Drawn(const std::string& recipe) {
    // Sprites are recognised by the top-left corner of their atlas rectangle, so two recipes
    // sharing that corner would be counted together.
    const eng::TexRect r = Art(recipe).rect;
    std::vector<const eng::DrawCommand*> found;
    for (const eng::DrawCommand& c : test::WorldList(s.engine).Commands())
      if (c.kind == eng::DrawKind::Sprite && c.style.layer == DrawLayer::Loose && c.source.x == r.x &&
          c.source.y == r.y)
        found.push_back(&c);
    // The pointers lead into the command list, so read them before running another frame.
    return found;
  }

  MiniSection s;
  eng::NullRenderOut out{64, 64};
  WorldView* view = nullptr;
  StoreCube* store = nullptr;
  PowerUpCube* powerUp = nullptr;
};

TEST(ItemIconView, AStoreCubeFloatsItsItemOverThePedestalAndAPowerUpCubeShowsItOnItsFace) {
  eng::TestLog log;
  IconSection t;
  t.store->Choose(t.Item("BombX3"));
  ASSERT_TRUE(RewardIcon::Show(&t.Item("Parachute"), t.powerUp->IconParent.Get(), t.powerUp->IconScale));
  t.s.Frames(1);
  const auto bombs = t.Drawn("BombX3Icon"), chutes = t.Drawn("ParachuteIcon");
  ASSERT_EQ(bombs.size(), 1u);
  ASSERT_EQ(chutes.size(), 1u);
  const eng::Vec3 storeAt = t.s.Centre(2, 1), powerUpAt = t.s.Centre(5, 1);
  // The pedestal fills the cube's lower half; the item hovers over it, inside the cube's column.
  EXPECT_NEAR(bombs[0]->a.x, storeAt.x, 1e-4f);
  // The band of 0.15 to 0.35 above the cell's centre allows for hovering, whereas the power-up's
  // icon must sit on the centre itself.
  EXPECT_GT(bombs[0]->a.y, storeAt.y + 0.15f);
  EXPECT_LT(bombs[0]->a.y, storeAt.y + 0.35f);
  EXPECT_NEAR(chutes[0]->a.x, powerUpAt.x, 1e-4f);
  EXPECT_NEAR(chutes[0]->a.y, powerUpAt.y, 1e-4f);
  // Drawn at the cube's icon scale.
  EXPECT_NEAR(bombs[0]->b.x, 0.6f * t.Art("BombX3Icon").size.x, 1e-3f);
  EXPECT_NEAR(chutes[0]->b.y, 0.6f * t.Art("ParachuteIcon").size.y, 1e-3f);
  // Another item replaces the icon; a broken cube shows nothing.
  t.store->Choose(t.Item("Fortune"));
  t.s.Frames(1);
  EXPECT_TRUE(t.Drawn("BombX3Icon").empty());
  EXPECT_EQ(t.Drawn("FortuneIcon").size(), 1u);
  // Deactivating the cube's object stands for breaking it; its icon must vanish without being
  // cleared separately.
  t.powerUp->Owner().SetActive(false);
  t.s.Frames(1);
  EXPECT_TRUE(t.Drawn("ParachuteIcon").empty());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // log in a passing run.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << log.Entries().front().text;
}

TEST(ItemIconView, HeldIconsCostNoAllocationsFrameToFrame) {
  // Without the counting allocator both measurements would be meaningless, so the test is skipped
  // rather than passed.
  if (!eng::AllocationGuard::Installed()) GTEST_SKIP() << "no counting allocator";
  IconSection t;
  t.store->Choose(t.Item("Chicken"));
  RewardIcon::Show(&t.Item("Armor"), t.powerUp->IconParent.Get(), t.powerUp->IconScale);
  // These frames let first-time allocations happen before counting starts, so that the measurement
  // covers steady running.
  t.s.Frames(3);
  ASSERT_EQ(t.Drawn("ChickenIcon").size(), 1u);
  auto framesCost = [&] {
    const uint64_t before = eng::AllocationGuard::Count();
    t.s.Frames(20);
    return eng::AllocationGuard::Count() - before;
  };
  const uint64_t withView = framesCost();
  t.view->Owner().SetActive(false);
  t.s.Frames(2);
  // The two costs are compared with each other, not with zero: the rest of the engine may
  // allocate, but the view must add nothing to it.
  EXPECT_EQ(withView, framesCost());
}

// Every item the game ships names an icon template that loads, and each icon has art of its own.
TEST(ItemIconContent, EveryShippedItemHasAnIconThatLoadsAndHasItsOwnArt) {
  eng::TestLog log;
  MiniSection s({"#@#", "#X#"});
  s.engine.Assets().SetRoot(kContent);
  const eng::ArtLibrary& art = test::Art(s.engine);
  const std::vector<std::string> files = s.engine.Assets().List("items", ".json");
  ASSERT_FALSE(files.empty());
  std::set<std::string> recipes;
  std::set<uint64_t> pictures;
  for (const std::string& file : files) {
    eng::SceneObject* o = s.engine.Assets().Template(file);
    ASSERT_NE(o, nullptr) << file;
    const ItemDef* item = o->Get<ItemDef>();
    ASSERT_NE(item, nullptr) << file;
    const eng::SceneObject* icon = item->Icon.Get();
    ASSERT_NE(icon, nullptr) << file << " has no icon";
    const int sprite = art.Find(icon->Name());
    // Find's result must be above zero, so index 0 counts as no art here.
    ASSERT_GT(sprite, 0) << file << ": no art for " << icon->Name();
    EXPECT_FALSE(art.Sprite(sprite).fallback) << icon->Name();
    eng::RgbaImage picture;
    art.CopySprite(sprite, picture);
    recipes.insert(icon->Name());
    // Hashing the pixels catches icons that have different names but identical pictures, which the
    // set of names would miss.
    pictures.insert(picture.Hash());
  }
  // Sets drop duplicates, so a shared icon shows up as a shortfall: three files of which two name
  // the same icon give a size of 2 against 3.
  EXPECT_EQ(recipes.size(), files.size()) << "two items share an icon";
  EXPECT_EQ(pictures.size(), files.size()) << "two icons look the same";
  EXPECT_TRUE(s.engine.Assets().Problems().empty()) << s.engine.Assets().Problems().front().text;
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace quarn
