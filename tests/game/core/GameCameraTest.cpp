/*
 * Runs a camera rig through engine frames and checks where it stands, how large its view is and
 * whether its camera is enabled. The fixture puts the rig at z -10, with the camera on a child
 * object and a followed object as the target. Tests place that object, call Focus to bring the
 * view to its goal at once, and run frames to see smoothing, framing, shake and trigger volumes
 * act on it.
 */
#include "game/core/GameCamera.hpp"

#include <gtest/gtest.h>

#include "engine/loop/Engine.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/CameraTarget.hpp"
#include "game/core/CoreTypes.hpp"

namespace {
using eng::Vec3;
using quarn::GameCamera;

// Stands in for the shake clip: counts how often it was played.
class ClipStub : public eng::ComponentOf<ClipStub> {
 public:
  int Plays = 0;
  void Play() { ++Plays; }
  static void Describe(eng::TypeBuilder<ClipStub>& t) {
    t.Name("ClipStub").Base<eng::Component>();
    t.Method("Play", &ClipStub::Play);
  }
};

eng::EngineConfig Screen(int width, int height) {
  eng::EngineConfig c;
  c.screenWidth = width;
  c.screenHeight = height;
  return c;
}

class GameCameraTest : public testing::Test {
 protected:
  explicit GameCameraTest(eng::EngineConfig config = {}) : engine(config) {
    eng::RegisterPhysicsTypes(engine);
    quarn::RegisterCoreTypes(engine);
    eng::SceneObject& rig = engine.CreateObject("GameCamera");
    rig.GetTransform().SetPosition({0, 0, -10});
    camera = &engine.CreateObject("Camera", &rig).Add<eng::Camera>();
    game = &rig.Add<GameCamera>();
    heroine = &engine.CreateObject("Digger");
    game->Target = heroine;
  }
  void PlaceHeroine(Vec3 p) { heroine->GetTransform().SetPosition(p); }
  // Reads the object that carries GameCamera, not the child that holds the Camera: the rig is what
  // moves.
  Vec3 CameraPosition() const { return game->Owner().GetTransform().Position(); }

  eng::Engine engine;
  eng::Camera* camera = nullptr;
  GameCamera* game = nullptr;
  eng::SceneObject* heroine = nullptr;
};

// At 1080 x 1920 the aspect is 0.5625, so size 8 would show a half-width of only 4.5 and the size
// grows to about 8.53. At 1536 x 2048 the half-width is already 6, so the size stays 8.
TEST(GameCameraSize, NarrowScreensWidenTheViewToTheMinimumWidth) {
  struct Case {
    int width, height;
    float size;
  };
  // DefaultSize 8: a half-width of 8 x aspect must reach 4.8.
  for (const Case c : {Case{1080, 1920, 4.8f / 0.5625f}, Case{1080, 2400, 4.8f / 0.45f}, Case{1536, 2048, 8},
                       Case{1000, 1000, 8}}) {
    SCOPED_TRACE(c.height);
    eng::Engine engine(Screen(c.width, c.height));
    quarn::RegisterCoreTypes(engine);
    eng::SceneObject& rig = engine.CreateObject("GameCamera");
    auto& camera = rig.Add<eng::Camera>();
    auto& game = rig.Add<GameCamera>();
    game.Target = &engine.CreateObject("Digger");
    engine.RunFrame();
    game.Focus();
    EXPECT_FLOAT_EQ(camera.OrthographicSize, c.size);
    EXPECT_FLOAT_EQ(camera.OrthographicSize * camera.Aspect(), std::max(4.8f, 8 * camera.Aspect()));
  }
}

TEST_F(GameCameraTest, LooksFurtherAheadTheDeeperSheIs) {
  struct Case {
    float startOffset;
    Vec3 heroine;
    float cameraY;
  };
  // The expected offset runs from StartOffset at y 0 to -12 at y -20 and stays at -12 below that.
  // At y -10 it is halfway: -6 gives -16, while a StartOffset of 2 gives (2 - 12) / 2 = -5 and so
  // -15. Above y 0 it stays at StartOffset, so 5 remains 5.
  for (const Case c : {Case{0, {0, 0, 0}, 0}, Case{0, {0, -10, 0}, -16}, Case{0, {3, -20, 0}, -32},
                       Case{0, {0, -40, 0}, -52}, Case{0, {0, 5, 0}, 5}, Case{2, {0, 0, 0}, 2},
                       Case{2, {-1, -10, 0}, -15}}) {
    SCOPED_TRACE(c.heroine.y);
    game->StartOffset = c.startOffset;
    PlaceHeroine(c.heroine);
    // No frame runs before the check, so Focus alone must put the rig at its goal.
    game->Focus();
    EXPECT_EQ(CameraPosition(), (Vec3{0, c.cameraY, -10}));  // centred on the tower, depth kept
  }
}

TEST_F(GameCameraTest, FollowsSmoothlyAndSettles) {
  engine.RunFrame();
  game->Focus();
  // The rig rests at y 0 and its new goal is -16, so one smoothed frame must end strictly between
  // the two.
  PlaceHeroine({0, -10, 0});
  engine.RunFrame();
  const float firstStep = CameraPosition().y;
  EXPECT_LT(firstStep, 0.0f);
  EXPECT_GT(firstStep, -16.0f);  // no jump
  EXPECT_FALSE(game->Stable());
  float previous = firstStep;
  for (int i = 0; i < 60; ++i) {
    engine.RunFrame();
    EXPECT_LE(CameraPosition().y, previous);  // never backs up
    EXPECT_GE(CameraPosition().y, -16.0f);    // never overshoots
    previous = CameraPosition().y;
  }
  EXPECT_TRUE(engine.RunUntil([&] { return game->Stable(); }, 600));
  // A smoothed follow nears its goal gradually, so the position is compared only after 300 more
  // frames, and with a tolerance.
  engine.RunFrames(300);
  EXPECT_NEAR(CameraPosition().y, -16.0f, 1e-3f);
  EXPECT_FLOAT_EQ(CameraPosition().z, -10.0f);
}

TEST_F(GameCameraTest, AFrameHoldsTheCameraWhateverSheDoes) {
  eng::SceneObject& area = engine.CreateObject("Frame");
  area.GetTransform().SetPosition({1, -30, 0});
  auto& frame = area.Add<eng::BoxCollider>();
  frame.Size = {12, 8, 1};
  game->TargetFrame = &frame;
  PlaceHeroine({0, -28, 0});
  engine.RunFrame();
  game->Focus();
  EXPECT_EQ(CameraPosition(), (Vec3{1, -30, -10}));
  // Half the width is 6, which needs a size of about 10.67 at aspect 0.5625; half the height is
  // only 4, so the width decides.
  EXPECT_FLOAT_EQ(camera->OrthographicSize, 6 / 0.5625f);  // the frame's full width in view
  for (float y : {-26.0f, -33.0f, -40.0f}) {
    PlaceHeroine({2, y, 0});
    engine.RunFrames(10);
    EXPECT_EQ(CameraPosition(), (Vec3{1, -30, -10}));
  }
  frame.Size = {4, 10, 1};  // a tall frame: its height decides
  // Half the width now needs only 2 / 0.5625, about 3.56, so half the height, 5, wins. That is
  // below the default size of 8, so a frame can also tighten the view.
  engine.RunFrames(600);
  EXPECT_NEAR(camera->OrthographicSize, 5.0f, 1e-3f);
}

TEST_F(GameCameraTest, AShakeNeverLeaksIntoTheSmoothedPosition) {
  eng::SceneObject& reference = engine.CreateObject("ShakeReference");
  auto& clip = engine.CreateObject("ShakeClip").Add<ClipStub>();
  game->ShakeReference = &reference;
  game->ShakeAnimation = &clip;
  PlaceHeroine({0, -10, 0});
  engine.RunFrame();
  game->Focus();
  game->Shake(2);
  EXPECT_EQ(clip.Plays, 1);
  for (int i = 0; i < 30; ++i) {
    // Shake(2) doubles the reference's local offset: 0.5 becomes 1.0 sideways and 0.25 becomes 0.5
    // upwards. The sideways part cycles through -1, 0 and 1, so an offset that leaked into the
    // smoothed position would carry over and miss these exact values.
    reference.GetTransform().SetLocalPosition({0.5f * float(i % 3 - 1), 0.25f, 0});
    engine.RunFrame();
    EXPECT_EQ(CameraPosition(), (Vec3{1.0f * float(i % 3 - 1), -16 + 0.5f, -10}));
  }
  reference.GetTransform().SetLocalPosition({});
  engine.RunFrame();
  EXPECT_EQ(CameraPosition(), (Vec3{0, -16, -10}));
  EXPECT_TRUE(game->Stable());
}

TEST_F(GameCameraTest, FocusNeedsATargetOrAFrameAndFullscreenViewsSwitchTheCameraOff) {
  game->Target = nullptr;
  game->Owner().GetTransform().SetPosition({3, 4, -10});
  game->Focus();
  EXPECT_EQ(CameraPosition(), (Vec3{3, 4, -10}));

  bool covered = true;
  // The lambda captures covered by reference, so changing the local variable is enough for the
  // next frame to see the other answer.
  game->SetFullscreenViewQuery([&] { return covered; });
  engine.RunFrame();
  EXPECT_FALSE(camera->Enabled());
  covered = false;
  engine.RunFrame();
  EXPECT_TRUE(camera->Enabled());
}

TEST_F(GameCameraTest, FramingVolumesSetAndClearTheFrameForTheHeroineOnly) {
  heroine->Add<eng::BoxCollider>().Size = {0.8f, 0.8f, 0.8f};
  heroine->Add<eng::Body>();
  // Same collider size and body as the heroine's, so being the camera's target is what sets the
  // two apart.
  eng::SceneObject& other = engine.CreateObject("Enemy");
  other.Add<eng::BoxCollider>().Size = {0.8f, 0.8f, 0.8f};
  other.Add<eng::Body>();
  other.GetTransform().SetPosition({0, 50, 0});

  eng::SceneObject& start = engine.CreateObject("CameraTarget");
  auto& volume = start.Add<eng::BoxCollider>();
  volume.IsTrigger = true;
  volume.Size = {10, 10, 10};
  auto& frame = engine.CreateObject("Frame", &start).Add<eng::BoxCollider>();
  frame.Size = {12, 8, 1};
  start.Add<quarn::CameraTarget>().Frame = &frame;

  // The volume reaches 5 units from the origin in each direction, so at y 50 both objects are
  // outside and the later moves are real entries and exits.
  PlaceHeroine({0, 50, 0});
  engine.RunFrame();
  other.GetTransform().SetPosition({0, 0, 0});
  engine.RunFrame();
  EXPECT_FALSE(game->TargetFrame);  // only the followed heroine frames the camera
  PlaceHeroine({0, 1, 0});
  engine.RunFrame();
  EXPECT_EQ(game->TargetFrame.Get(), &frame);
  // The other object leaves while the heroine is still inside, which must not clear her frame.
  other.GetTransform().SetPosition({0, 50, 0});
  engine.RunFrame();
  EXPECT_EQ(game->TargetFrame.Get(), &frame);
  PlaceHeroine({0, -20, 0});
  engine.RunFrame();
  EXPECT_FALSE(game->TargetFrame);
}

}  // namespace
