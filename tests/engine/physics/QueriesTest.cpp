/*
 * Checks the physics queries: 3D rays, 2D picks, point picks and sphere overlaps. Each test places
 * named colliders in a fresh engine, runs a query into a fixed buffer and compares the names of
 * the hits in order. Rays sort by distance and picks by world z, while overlaps follow creation
 * order. Layer masks, trigger choice and buffer size then narrow the result. A last test builds a
 * collider by type name, as content would.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"

namespace eng {
namespace {

class QueriesTest : public ::testing::Test {
 protected:
  template <class C>
  C& Make(const char* name, Vec3 pos, bool trigger = false, int layer = 0) {
    SceneObject& o = engine.CreateObject(NameId(name));
    // Placed before the collider is added, so the collider starts out at its final position.
    o.GetTransform().SetPosition(pos);
    o.SetLayer(layer);
    C& c = o.Add<C>();
    c.IsTrigger = trigger;
    return c;
  }
  template <class Hit>
  static std::string Names(const Hit* hits, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      const Collider* c;
      // Ray queries fill hit records that hold the collider, while overlaps and point picks fill
      // plain collider pointers; this picks the right access at compile time.
      if constexpr (std::is_same_v<Hit, RayHit>)
        c = hits[i].collider;
      else
        c = hits[i];
      s += (i ? " " : "") + c->Owner().Name();
    }
    return s;
  }

  Engine engine;
  // Has to stay below the engine: members are initialised in declaration order, and this one needs
  // a finished engine.
  PhysicsWorld& world = PhysicsWorld::Of(engine);
};

TEST_F(QueriesTest, Ray3HitsNearestFirstWithinLengthMaskAndTriggerChoice) {
  Make<BoxCollider>("Far", {0, -6, 0});
  Make<BoxCollider>("Near", {0, -2, 0});
  Make<BoxCollider>("Glow", {0, -4, 0}, true);
  Make<SphereCollider>("Ball", {0, -3, 0});
  Make<BoxCollider>("OtherLayer", {0, -5, 0}, false, 7);
  Make<BoxCollider>("Beyond", {0, -20, 0});
  Make<BoxCollider2D>("Flat", {0, -1, 0});  // 2D colliders are for the picks only
  RayHit hits[8];
  const Ray down{{0, 0, 0}, {0, -2, 0}};  // direction need not be normalised
  uint32_t all = ~0u, noSeven = ~Engine::LayerMask(7);

  int n = world.Ray3(down, 10, all, QueryTriggers::Hit, hits, 8);
  EXPECT_EQ(Names(hits, n), "Near Ball Glow OtherLayer Far");
  // Distances are in world units although the direction has length 2. The box around y = -2 has
  // its top at -1.5.
  EXPECT_FLOAT_EQ(hits[0].distance, 1.5f);
  EXPECT_FLOAT_EQ(hits[1].distance, 2.5f);  // the sphere's surface, radius 0.5
  EXPECT_FLOAT_EQ(hits[0].point.y, -1.5f);

  n = world.Ray3(down, 10, noSeven, QueryTriggers::Skip, hits, 8);
  EXPECT_EQ(Names(hits, n), "Near Ball Far");
  // Far was created first, so a query that stopped after its first two finds would return it. The
  // hits have to be sorted before the list is cut.
  n = world.Ray3(down, 10, all, QueryTriggers::Skip, hits, 2);  // the nearest ones survive the cap
  EXPECT_EQ(Names(hits, n), "Near Ball");
  // A length of 2 reaches Near at 1.5 but not Ball at 2.5.
  n = world.Ray3(down, 2, all, QueryTriggers::Hit, hits, 8);
  EXPECT_EQ(Names(hits, n), "Near");
  // A ray that starts inside a collider does not hit it.
  n = world.Ray3({{0, -2, 0}, {0, -1, 0}}, 10, noSeven, QueryTriggers::Skip, hits, 8);
  EXPECT_EQ(Names(hits, n), "Ball Far");
}

TEST_F(QueriesTest, Ray2PickOrdersByWorldZAndKeepsTheEarlierOnTies) {
  Make<BoxCollider2D>("Back", {0, 0, 5});
  Make<BoxCollider2D>("TieFirst", {0, 0, 1}, true);  // a button's collider is a trigger
  Make<BoxCollider2D>("Front", {0, 0, -2});
  // Shifted by 0.3, but its half width of 0.5 still covers x = 0, so it ties with TieFirst on z.
  Make<BoxCollider2D>("TieSecond", {0.3f, 0, 1});
  Make<BoxCollider2D>("Aside", {3, 0, 0});
  // Lies on the ray as well, but too far along it to be picked.
  Make<BoxCollider2D>("TooFar", {0, 0, 200});
  Make<BoxCollider>("Solid3D", {0, 0, 0});
  RayHit hits[PhysicsWorld::kRay2PickMaxHits];
  const Ray fromCamera{{0, 0, -10}, {0, 0, 1}};

  int n = world.Ray2Pick(fromCamera, ~0u, QueryTriggers::Hit, hits);
  EXPECT_EQ(Names(hits, n), "Front TieFirst TieSecond Back");
  // From the camera at z = -10 to the plane at z = -2.
  EXPECT_FLOAT_EQ(hits[0].distance, 8.0f);
  n = world.Ray2Pick(fromCamera, ~0u, QueryTriggers::Skip, hits);
  EXPECT_EQ(Names(hits, n), "Front TieSecond Back");

  Collider* at[4];
  n = world.PickPoint2D({0.1f, 0.2f}, ~0u, QueryTriggers::Hit, at, 4);
  EXPECT_EQ(Names(at, n), "Front TieFirst TieSecond Back");
}

TEST_F(QueriesTest, Ray2PickStopsAtTwentyHits) {
  // The z value falls as the number rises, so the last one created is the nearest and creation
  // order alone would give the wrong hits.
  for (int i = 0; i < 25; ++i) Make<BoxCollider2D>(("P" + std::to_string(i)).c_str(), {0, 0, 30.0f - i});
  RayHit hits[32];
  // The buffer has room for 32, so the limit of 20 comes from the pick itself. P24 at z = 6 down
  // to P5 at z = 25 are kept, and the five farthest are dropped.
  int n = world.Ray2Pick({{0, 0, -10}, {0, 0, 1}}, ~0u, QueryTriggers::Hit, hits, 32);
  ASSERT_EQ(n, 20);
  EXPECT_EQ(hits[0].collider->Owner().Name(), "P24");  // lowest z
  EXPECT_EQ(hits[19].collider->Owner().Name(), "P5");
}

TEST_F(QueriesTest, OverlapSphereSkipsTriggersWhenAsked) {
  Make<BoxCollider>("Tile", {1.2f, 0, 0});
  Make<BoxCollider>("Coin", {0, 1.2f, 0}, true);
  Make<SphereCollider>("Orb", {0, -1.8f, 0});
  Make<BoxCollider>("Corner", {1.4f, 1.4f, 0});  // its nearest point is 1.27 away
  Make<BoxCollider>("Dark", {-1, 0, 0}, false, 3);
  Collider* out[8];
  // Overlap is measured to the nearest surface point: Tile is 0.7 away and Dark 0.5, while Orb at
  // 1.3 is out of reach.
  int n = world.OverlapSphere({0, 0, 0}, 1.0f, ~0u, out, 8, QueryTriggers::Skip);
  EXPECT_EQ(Names(out, n), "Tile Dark");
  n = world.OverlapSphere({0, 0, 0}, 1.5f, ~Engine::LayerMask(3), out, 8, QueryTriggers::Hit);
  // Orb at 1.3 comes before Corner at 1.27, so the order is that of creation, not of distance.
  EXPECT_EQ(Names(out, n), "Tile Coin Orb Corner");
  // Several colliders match, but the count returned is limited to the buffer size.
  n = world.OverlapSphere({0, 0, 0}, 1.5f, ~0u, out, 1, QueryTriggers::Hit);
  EXPECT_EQ(n, 1);
}

TEST_F(QueriesTest, DisabledAndInactiveCollidersAreNotFound) {
  // The three share one place, so only their state can decide which is found.
  auto& off = Make<BoxCollider>("Off", {0, 0, 0});
  auto& hidden = Make<BoxCollider>("Hidden", {0, 0, 0});
  Make<BoxCollider>("On", {0, 0, 0});
  off.SetEnabled(false);
  hidden.Owner().SetActive(false);
  Collider* out[4];
  int n = world.OverlapSphere({0, 0, 0}, 1, ~0u, out, 4, QueryTriggers::Hit);
  EXPECT_EQ(Names(out, n), "On");
}

TEST_F(QueriesTest, ScreenTapPicksThroughTheGuiCamera) {
  SceneObject& camObj = engine.CreateObject(NameId("GuiCamera"));
  camObj.GetTransform().SetPosition({0, 0, -10});
  auto& cam = camObj.Add<Camera>();  // 1080 x 1920 screen, size 5: 2.8125 x 5 half extents
  Make<BoxCollider2D>("Button", {2, -3, 0}, true);
  // Spans y from -5 to -1 and lies behind the button, so both are under the tap and the button
  // must come first.
  Make<BoxCollider2D>("Panel", {2, -3, 1}).Size = {4, 4};
  RayHit hits[PhysicsWorld::kRay2PickMaxHits];
  // Goes from world to screen and back to a ray, so both camera conversions have to agree for the
  // tap to land on the button.
  Vec3 tap = cam.WorldToScreenPoint({2.2f, -3.1f, 0});
  int n = world.Ray2Pick(cam.ScreenPointToRay(tap.XY()), ~0u, QueryTriggers::Hit, hits);
  EXPECT_EQ(Names(hits, n), "Button Panel");
  // Pixel 1500 is 540 above the centre at 960, which is 540 / 960 * 5 = 2.8 in world y, well above
  // the panel's top edge at -1.
  n = world.Ray2Pick(cam.ScreenPointToRay({540, 1500}), ~0u, QueryTriggers::Hit, hits);  // upper half
  EXPECT_EQ(n, 0);
}

TEST(PhysicsTypes, ContentCanBuildCollidersByTypeName) {
  Engine engine;
  // Fills the engine's type table, which the lookups by name below depend on.
  RegisterPhysicsTypes(engine);
  SceneObject& o = engine.CreateObject(NameId("Tile"));
  const TypeInfo* box = engine.FindType("BoxCollider");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsA(*engine.FindType("Collider")));
  ASSERT_NE(box->FindField("isTrigger"), nullptr);  // the base's field, found through the chain
  // The cast is valid because the object was made from this very type description.
  auto& c = static_cast<BoxCollider&>(o.AddByType(*box));
  Collider* out[2];
  // The new collider sits at the origin with its default size and is found without any frame
  // having run.
  EXPECT_EQ(PhysicsWorld::Of(engine).OverlapSphere({}, 0.1f, ~0u, out, 2, QueryTriggers::Skip), 1);
  EXPECT_EQ(out[0], &c);
  for (const char* name : {"BoxCollider2D", "SphereCollider", "Body", "Camera", "Renderer"})
    EXPECT_NE(engine.FindType(name), nullptr) << name;
}

}  // namespace
}  // namespace eng
