#include <gtest/gtest.h>

#include "engine/loop/Engine.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {
namespace {

TEST(Body, DynamicBodyFallsUnderTheEngineGravityAndTakesImpulses) {
  EngineConfig config;
  config.gravity = {0, -10, 0};
  Engine engine(config);
  SceneObject& debris = engine.CreateObject(NameId("Debris"));
  debris.GetTransform().SetPosition({0, 10, 0});
  auto& body = debris.Add<Body>();
  body.AddImpulse({5, 0, 0});  // kinematic: ignored
  body.SetKinematic(false);
  body.Mass = 2;
  body.AddImpulse({4, 0, 0});
  body.AngularVelocity = {0, 0, 3.14159265f};  // half a turn per second
  engine.RunFrames(60);                        // one second in 60 fixed steps
  Vec3 p = debris.GetTransform().Position();
  EXPECT_NEAR(p.x, 2.0f, 1e-3f);
  // Semi-implicit Euler: v_n = -10 n / 60, y = 10 - sum(v_n) / 60.
  EXPECT_NEAR(p.y, 10.0f - 10.0f * (60 * 61 / 2) / 3600.0f, 1e-3f);
  EXPECT_NEAR(debris.GetTransform().Rotation().EulerAngles().z, 180.0f, 0.1f);
  EXPECT_NEAR(body.Velocity.y, -10.0f, 1e-3f);

  SceneObject& still = engine.CreateObject(NameId("Still"));
  still.Add<Body>().Velocity = {1, 1, 1};  // kinematic bodies are moved by code only
  engine.RunFrames(10);
  EXPECT_EQ(still.GetTransform().Position(), Vec3{});
}

TEST(Body, TurningKinematicAgainRestoresTheLocalPlacement) {
  Engine engine;
  SceneObject& rig = engine.CreateObject(NameId("Rig"));
  rig.GetTransform().SetPosition({5, 0, 0});
  SceneObject& limb = engine.CreateObject(NameId("Limb"), &rig);
  Transform& tr = limb.GetTransform();
  tr.SetLocal({0, 1, 0}, Quat::Euler(0, 0, 30), {1, 2, 1});
  auto& body = limb.Add<Body>();
  body.SetKinematic(false);
  body.Velocity = {3, 4, 0};
  body.AngularVelocity = {0, 0, 5};
  engine.RunFrames(30);
  ASSERT_NE(tr.LocalPosition(), (Vec3{0, 1, 0}));

  rig.GetTransform().SetPosition({-2, 0, 0});  // the revived heroine is elsewhere now
  body.SetKinematic(true);
  EXPECT_EQ(tr.LocalPosition(), (Vec3{0, 1, 0}));
  EXPECT_EQ(tr.LocalRotation(), Quat::Euler(0, 0, 30));
  EXPECT_EQ(tr.LocalScale(), (Vec3{1, 2, 1}));
  EXPECT_EQ(tr.Position(), (Vec3{-2, 1, 0}));
  engine.RunFrames(5);
  EXPECT_EQ(tr.LocalPosition(), (Vec3{0, 1, 0}));

  // Turning kinematic twice must not bring back an old placement.
  tr.SetLocalPosition({7, 7, 7});
  body.SetKinematic(true);
  EXPECT_EQ(tr.LocalPosition(), (Vec3{7, 7, 7}));
}

}  // namespace
}  // namespace eng
