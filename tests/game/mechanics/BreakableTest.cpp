/*
 * Breaks single objects on tiny maps and checks what Break switches off, what it sets going and
 * what Unbreak restores. Every test builds a MiniSection from text rows, hangs extra parts on the
 * object in a known cell, and then calls Break, Unbreak or LightFire directly, without playing a
 * blow. Effects start inactive, so an active one shows that the break chose it. Tests that read
 * the log create it before the calls they watch.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Renderer.hpp"
#include "game/mechanics/Breakable.hpp"
#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

using test::MiniSection;

// Columns count from the left wall and rows from the top, so in "#@=#" the block is at (2, 0). The
// cell must have been built with a Breakable, since neither pointer is checked.
Breakable& BreakableAt(MiniSection& s, int x, int y) {
  return *s.Built(x, y)->Get<Breakable>();
}

// The effect is a child of the given parent and starts switched off, so later checks of ActiveSelf
// and PlayCount reflect the code under test alone.
eng::ParticleEmitter& Effect(MiniSection& s, eng::SceneObject& parent, const char* name) {
  eng::SceneObject& o = s.engine.CreateObject(name, &parent);
  o.SetActive(false);
  return o.Add<eng::ParticleEmitter>();
}

struct ParticleCase {
  const char* configured;  // letters of the directional effects set: R L U D
  eng::Vec3 direction;
  const char* played;  // the one expected to play ("B" = BreakParticles)
};

TEST(BreakableTest, DebrisFollowsTheBlowsDirectionAndFallsBackToTheDefault) {
  // A directional effect plays only if the blow points its way and that effect is set. "LUD"
  // struck to the right has no R and so plays B, as does a blow with no direction at all.
  const ParticleCase cases[] = {
      {"", eng::Vec3::Right(), "B"},    {"RLUD", eng::Vec3::Right(), "R"},
      {"RLUD", eng::Vec3::Left(), "L"}, {"RLUD", eng::Vec3::Up(), "U"},
      {"RLUD", eng::Vec3::Down(), "D"}, {"LUD", eng::Vec3::Right(), "B"},
      {"R", eng::Vec3::Down(), "B"},    {"RLUD", {}, "B"},
  };
  for (const ParticleCase& c : cases) {
    // A fresh map for every row, because a broken object ignores further breaks.
    MiniSection s({"#@=#", "#XX#"});
    Breakable& b = BreakableAt(s, 2, 0);
    eng::SceneObject& cube = b.Owner();
    std::map<std::string, eng::ParticleEmitter*> fx;
    fx["B"] = &Effect(s, cube, "B");
    b.BreakParticles = fx["B"];
    // Creates only the effects named in the row and leaves the other directional fields unset,
    // which is the condition the fallback depends on.
    for (const char* p = c.configured; *p; ++p) {
      std::string k(1, *p);
      fx[k] = &Effect(s, cube, k.c_str());
      (k == "R"   ? b.RightBreakParticles
       : k == "L" ? b.LeftBreakParticles
       : k == "U" ? b.UpBreakParticles
                  : b.DownBreakParticles) = fx[k];
    }
    b.Break(c.direction, nullptr);
    // Checks the effects that should stay silent too, so playing the right one together with the
    // default would fail.
    for (auto& [name, p] : fx) {
      bool expected = name == c.played;
      EXPECT_EQ(p->PlayCount(), expected ? 1 : 0) << c.configured << " -> " << name;
      EXPECT_EQ(p->Owner().ActiveSelf(), expected) << c.configured << " -> " << name;
    }
  }
}

TEST(BreakableTest, BreakFreesTheCellStopsTheMoversAndHidesShrinksAndStopsItsParts) {
  MiniSection s({"#@.w#", "#XXXX#"});
  Breakable& b = BreakableAt(s, 3, 0);
  eng::SceneObject& o = b.Owner();
  eng::SceneObject& hidden = s.engine.CreateObject("Hidden", &o);
  eng::SceneObject& shrunk = s.engine.CreateObject("Shrunk", &o);
  eng::ParticleEmitter& loop = Effect(s, o, "Loop");
  loop.SetEmitting(true);
  b.DisableOnBreak = {&hidden};
  b.ScaleOnBreak = {&shrunk};
  b.StopOnBreak = {&loop};
  // Fetched before the break, because the grid cell is empty afterwards and could no longer lead
  // to the object.
  WorldObject* wo = s.At(3, 0);
  ASSERT_NE(wo, nullptr);

  b.Break(eng::Vec3::Left(), nullptr);
  EXPECT_TRUE(wo->Broken());
  EXPECT_EQ(s.At(3, 0), nullptr);
  EXPECT_FALSE(wo->Walker->Enabled());
  EXPECT_FALSE(wo->Enabled());
  EXPECT_FALSE(o.Get<eng::BoxCollider>()->Enabled());
  EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_EQ(shrunk.GetTransform().LocalScale(), (eng::Vec3{}));
  EXPECT_FALSE(loop.Emitting());
  EXPECT_TRUE(o.ActiveSelf()) << "debris stays until its owner releases it";

  b.Break(eng::Vec3::Left(), nullptr);  // a second break changes nothing
  // Built still finds the object although the grid no longer holds it, so the count can be read
  // after the break.
  EXPECT_EQ(s.Built(3, 0)->Get<test::GridBreakable>()->Breaks, 1);

  // Unbreak reverses the part lists, the walker and the collider, but leaves the grid alone.
  b.Unbreak();
  EXPECT_FALSE(wo->Broken());
  EXPECT_TRUE(hidden.ActiveSelf());
  EXPECT_EQ(shrunk.GetTransform().LocalScale(), (eng::Vec3{1, 1, 1}));
  EXPECT_TRUE(loop.Emitting());
  EXPECT_TRUE(wo->Walker->Enabled());
  EXPECT_TRUE(o.Get<eng::BoxCollider>()->Enabled());
  EXPECT_EQ(s.At(3, 0), nullptr) << "the owner puts it back into the grid";
}

TEST(BreakableTest, UnbreakOnAnIntactObjectDoesNothing) {
  MiniSection s({"#@=#", "#XX#"});
  Breakable& b = BreakableAt(s, 2, 0);
  eng::ParticleEmitter& debris = Effect(s, b.Owner(), "Debris");
  // Active before Unbreak, unlike in the other tests: if an intact object were reset anyway, its
  // debris would be switched off and the checks below would notice.
  debris.Owner().SetActive(true);
  b.BreakParticles = &debris;
  b.Unbreak();
  EXPECT_TRUE(debris.Owner().ActiveSelf());
  EXPECT_TRUE(debris.Emitting()) << "nothing was switched off";
  EXPECT_NE(s.At(2, 0), nullptr);
}

TEST(BreakableTest, FlashHoldsTheDebrisForItsFramesAndZeroFramesShowItAtOnce) {
  // With 0 frames the debris plays inside Break itself. With 2 it is held back and must have
  // played once after exactly two frames.
  for (int frames : {0, 2}) {
    MiniSection s({"#@=#", "#XX#"});
    Breakable& b = BreakableAt(s, 2, 0);
    eng::ParticleEmitter& debris = Effect(s, b.Owner(), "Debris");
    b.BreakParticles = &debris;
    b.FlashFrames = frames;
    b.FlashRamp = "ramp_white";
    b.Break(eng::Vec3::Down(), nullptr);
    if (frames == 0) {
      EXPECT_FALSE(b.Flashing());
      EXPECT_EQ(debris.PlayCount(), 1);
      continue;
    }
    EXPECT_TRUE(b.Flashing());
    EXPECT_EQ(debris.PlayCount(), 0);
    s.Frames(frames);
    EXPECT_FALSE(b.Flashing());
    EXPECT_EQ(debris.PlayCount(), 1);
  }
}

TEST(BreakableTest, MissingPartsAreLoggedAndTheBreakGoesOn) {
  eng::TestLog log;
  MiniSection s({"#@=#", "#XX#"});
  Breakable& b = BreakableAt(s, 2, 0);
  // An empty entry stands for a part that was never assigned. It has to be reported by list name
  // and object, and must not stop the break.
  b.DisableOnBreak.emplace_back();
  b.ScaleOnBreak.emplace_back();
  b.Break(eng::Vec3::Down(), nullptr);
  EXPECT_TRUE(b.IsBroken());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Null object in DisableOnBreak on ="));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Null object in ScaleOnBreak on ="));
}

TEST(BreakableTest, OnlyTheHeroinesBreaksAreCountedForMissions) {
  MiniSection s({"#@==#", "#XXXX#"});
  BreakableAt(s, 2, 0).Break(eng::Vec3::Right(), s.digger);
  // The second breaker is the solid block at (2, 1), under the first cube. Both cubes break, but
  // only the one broken by the digger may appear in brokenNames.
  BreakableAt(s, 3, 0).Break(eng::Vec3::Right(), s.At(2, 1));
  EXPECT_EQ(s.link.brokenNames, (std::vector<std::string>{"="}));
}

TEST(BreakableTest, ACreatureIsFlungAsARagdollAndGathersItselfAgainOnUnbreak) {
  MiniSection s({"#@.w#", "#XXXX#"});
  Breakable& b = BreakableAt(s, 3, 0);
  eng::SceneObject& rig = s.engine.CreateObject("Rig", &b.Owner());
  eng::Animator& animator = rig.Add<eng::Animator>();
  std::vector<eng::Body*> bodies;
  // The pieces are built alike, so the faster spin expected of the second can come only from its
  // name or its place in the order.
  for (const char* name : {"Body", "Joitn_Weapon_root"}) {
    eng::SceneObject& piece = s.engine.CreateObject(name, &rig);
    piece.Add<eng::BoxCollider>();
    bodies.push_back(&piece.Add<eng::Body>());
  }
  s.Frames(2);  // the first frame gathers the skeleton
  // Until the break the pieces must be kinematic, or physics would pull the rig apart while the
  // creature is still whole.
  for (eng::Body* body : bodies) ASSERT_TRUE(body->IsKinematic());

  b.Break(eng::Vec3::Right(), s.digger);
  EXPECT_FALSE(animator.Enabled());
  for (eng::Body* body : bodies) {
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_GT(body->Velocity.x, 0) << "flung along the blow";
    EXPECT_LT(body->Velocity.z, 0) << "and toward the camera";
    EXPECT_TRUE(body->Owner().Get<eng::BoxCollider>()->Enabled());
  }
  // The weapon gets a second push and spins faster.
  EXPECT_GT(bodies[1]->AngularVelocity.Length(), bodies[0]->AngularVelocity.Length());

  // Going back to animation needs both halves undone: bodies kinematic with their colliders off,
  // and the animator running again.
  b.Unbreak();
  EXPECT_TRUE(animator.Enabled());
  for (eng::Body* body : bodies) {
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->Owner().Get<eng::BoxCollider>()->Enabled());
  }
}

TEST(BreakableTest, AFlungBodyIsSwitchedOffOnceFarAway) {
  MiniSection s({"#@.w#", "#XXXX#"});
  Breakable& b = BreakableAt(s, 3, 0);
  eng::SceneObject& rig = s.engine.CreateObject("Rig", &b.Owner());
  rig.Add<eng::Animator>();
  eng::SceneObject& piece = s.engine.CreateObject("Body", &rig);
  piece.Add<eng::Body>();
  s.Frames(2);
  b.Break(eng::Vec3::Right(), nullptr);
  // Still active after a few frames of normal flight, so the later switch-off is due to distance
  // and not to the break itself.
  s.Frames(3);
  EXPECT_TRUE(piece.ActiveSelf());
  // Moved 1001 units straight down in one step, which saves simulating a long fall.
  piece.GetTransform().SetPosition(piece.GetTransform().Position() + eng::Vec3{0, -1001, 0});
  s.Frames(2);
  EXPECT_FALSE(piece.ActiveSelf());
}

// The game's fire template, as the controller hands it out through the world's link.
struct FireLink : test::HeroineWorldLink {
  eng::SceneObject* fire = nullptr;
  eng::SceneObject* ObjectOnFireParticles() override { return fire; }
};

TEST(BreakableTest, FireIsMadeOncePerRendererAndReusedAfterwards) {
  MiniSection s({"#@=#", "#XX#"});
  FireLink link;
  link.heroine = s.digger;
  // The link is a local declared after the section, so it is destroyed first. The section's own
  // link has to be put back at the end, or the world would keep a dangling pointer.
  s.world->SetGameLink(&link);
  eng::SceneObject& tmpl = s.engine.CreateObject("Fire");
  tmpl.Add<eng::ParticleEmitter>();
  // The template stays inactive, so flames can be seen burning only on the copy made from it.
  tmpl.SetActive(false);
  link.fire = &tmpl;
  Breakable& b = BreakableAt(s, 2, 0);
  eng::SceneObject& body = s.engine.CreateObject("Mesh", &b.Owner());
  eng::Renderer& r = body.Add<eng::Renderer>();
  // The renderers listed for the flash are also the ones that catch fire: one entry here yields
  // one fire effect.
  b.FlashOnBreak = {&r};

  b.LightFire();
  ASSERT_EQ(b.FireEffect.size(), 1u);
  eng::SceneObject* flames = b.FireEffect[0].Get();
  EXPECT_EQ(flames->Parent(), &body);
  // The flames take their shape from the burning renderer, so a copy has to be tied to its own
  // mesh.
  EXPECT_EQ(flames->Get<eng::ParticleEmitter>()->ShapeSource.Get(), &r);
  EXPECT_EQ(flames->Get<eng::ParticleEmitter>()->PlayCount(), 1);

  b.Break(eng::Vec3::Down(), s.digger);
  b.Unbreak();
  EXPECT_FALSE(flames->ActiveSelf()) << "unbreak puts the fire out";
  b.LightFire();
  // The list keeps its size and the same emitter reaches a play count of 2, so the second fire
  // reuses the first one's object.
  EXPECT_EQ(b.FireEffect.size(), 1u);
  EXPECT_TRUE(flames->ActiveSelf());
  EXPECT_EQ(flames->Get<eng::ParticleEmitter>()->PlayCount(), 2);
  s.world->SetGameLink(&s.worldLink);
}

// While the characters are swapped the world names no heroine; a block the dragon sets alight then
// still burns, without a warning.
TEST(BreakableTest, ABlockCatchesFireWhileNoHeroineIsInPlay) {
  eng::TestLog log;
  MiniSection s({"#@=#", "#XX#"});
  FireLink link;
  // The heroine is left unset in this link, in contrast to the test above, while the fire template
  // is supplied.
  s.world->SetGameLink(&link);
  eng::SceneObject& tmpl = s.engine.CreateObject("Fire");
  tmpl.Add<eng::ParticleEmitter>();
  tmpl.SetActive(false);
  link.fire = &tmpl;
  Breakable& b = BreakableAt(s, 2, 0);
  eng::Renderer& r = s.engine.CreateObject("Mesh", &b.Owner()).Add<eng::Renderer>();
  b.FlashOnBreak = {&r};
  b.LightFire();
  EXPECT_EQ(b.FireEffect.size(), 1u);
  EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "LightFire"));
  s.world->SetGameLink(&s.worldLink);
}

TEST(BreakableTest, WithoutAFireTemplateLightFireSaysSo) {
  eng::TestLog log;
  MiniSection s({"#@=#", "#XX#"});
  // No template is set up here, so the call has to end in a warning that names the object.
  BreakableAt(s, 2, 0).LightFire();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "LightFire: no fire effect template on ="));
}

}  // namespace
}  // namespace quarn
