#include "game/debug/TestScene.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/loop/Time.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/Camera.hpp"

namespace quarn {

using eng::DrawStyle;
using eng::Vec2;
using eng::Vec3;

// ---------------------------------------------------------------- visuals

void TestTiles::Draw(eng::DrawList& list, int view) const {
  const Vec3 p = Owner().GetTransform().Position();
  const float left = p.x - Columns * 0.5f + 0.5f, bottom = p.y - Rows * 0.5f + 0.5f;
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      const Vec2 centre{left + float(col), bottom + float(row)};
      // The tile whose box [min, max) holds the world origin.
      const bool origin = centre.x - 0.5f <= 0 && 0 < centre.x + 0.5f && centre.y - 0.5f <= 0 && 0 < centre.y + 0.5f;
      const eng::Rgba c = origin ? Origin : ((row + col) % 2 == 0 ? Light : Dark);
      list.FillRect(view, centre, {1, 1}, DrawStyle{c, 0, 0});
    }
  }
}

void TestTiles::Describe(eng::TypeBuilder<TestTiles>& t) {
  t.Name("TestTiles").Base<TestVisual>();
  t.Field("Columns", &TestTiles::Columns).Field("Rows", &TestTiles::Rows);
}

void TestSprite::Draw(eng::DrawList& list, int view) const {
  const Vec3 p = Owner().GetTransform().Position();
  if (Texture != 0)
    list.Sprite(view, Texture, {p.x, p.y}, {Size, Size}, DrawStyle{{255, 255, 255, 255}, 1, 0});
  else  // no picture output yet (a headless run without screenshots): the same place and size
    list.FillRect(view, {p.x, p.y}, {Size, Size}, DrawStyle{{240, 200, 40, 255}, 1, 0});
}

void TestSprite::Describe(eng::TypeBuilder<TestSprite>& t) {
  t.Name("TestSprite").Base<TestVisual>();
  t.Field("Size", &TestSprite::Size);
  t.Runtime("Texture", &TestSprite::Texture);
}

void TestLabel::Draw(eng::DrawList& list, int view) const {
  const Vec3 p = Owner().GetTransform().Position();
  line_ = Text;
  line_ += "  frame ";
  line_ += std::to_string(eng::Time::FrameCount());
  list.Text(view, line_, {p.x, p.y}, Height, eng::TextAlign::Center, DrawStyle{Color, 2, 0});
}

void TestLabel::Describe(eng::TypeBuilder<TestLabel>& t) {
  t.Name("TestLabel").Base<TestVisual>();
  t.Field("Text", &TestLabel::Text).Field("Height", &TestLabel::Height);
}

// ---------------------------------------------------------------- mover

void TestMover::OnFrame() {
  eng::Engine& engine = Owner().GetEngine();
  eng::ControllerMap& pad = engine.Controllers();
  using A = eng::ControllerAction;
  if (pad.GetButtonDown(int(A::Left))) Centre.x -= 1;
  if (pad.GetButtonDown(int(A::Right))) Centre.x += 1;
  if (pad.GetButtonDown(int(A::Up))) Centre.y += 1;
  if (pad.GetButtonDown(int(A::Down))) Centre.y -= 1;
  const auto& cameras = eng::Camera::AllCameras(engine);
  for (const eng::Touch& touch : engine.GetInput().Touches()) {
    if (touch.phase != eng::TouchPhase::Began || cameras.empty()) continue;
    const Vec3 world = cameras.front()->ScreenToWorldPoint({touch.position.x, touch.position.y, 10});
    Centre = {world.x, world.y};
  }
  angle_ = std::fmod(angle_ + Speed * eng::Time::Delta(), 6.2831853f);
  Owner().GetTransform().SetLocalPosition(
      {Centre.x + Radius * std::cos(angle_), Centre.y + Radius * std::sin(angle_), 0});
}

void TestMover::Describe(eng::TypeBuilder<TestMover>& t) {
  t.Name("TestMover").Base<eng::Component>();
  t.Field("Radius", &TestMover::Radius).Field("Speed", &TestMover::Speed).Field("Centre", &TestMover::Centre);
}

// ---------------------------------------------------------------- view

void TestSceneView::OnEnable() {
  system_ = Owner().GetEngine().AddSystem(eng::Phase::Output, 0, [this] { Draw(); });
}

void TestSceneView::OnDisable() {
  Owner().GetEngine().RemoveSystem(system_);
  system_ = 0;
}

void TestSceneView::Draw() {
  eng::Engine& engine = Owner().GetEngine();
  eng::DrawList& list = engine.FrameDrawList();
  // The same path as the game's: every enabled camera, in depth order, gives one view of the draw list.
  eng::Camera::RenderAll(engine, [&](eng::Camera& camera) {
    eng::OrthoView v = camera.DrawView();
    v.clearColor = Clear;
    const int view = list.AddView(v);
    visuals_.clear();
    Owner().GetAllInChildren<TestVisual>(visuals_, eng::IncludeInactive::No);
    for (const TestVisual* visual : visuals_)
      if (visual->Enabled()) visual->Draw(list, view);
  });
}

void TestSceneView::Describe(eng::TypeBuilder<TestSceneView>& t) {
  t.Name("TestSceneView").Base<eng::Component>();
}

// ---------------------------------------------------------------- scene

void TestScene::Register(eng::Engine& engine) {
  eng::RegisterPhysicsTypes(engine);
  engine.RegisterType(eng::TypeOf<TestTiles>());
  engine.RegisterType(eng::TypeOf<TestSprite>());
  engine.RegisterType(eng::TypeOf<TestMover>());
  engine.RegisterType(eng::TypeOf<TestLabel>());
  engine.RegisterType(eng::TypeOf<TestSceneView>());
  engine.GetScenes().Register(engine.Config().firstSceneName, [](eng::Engine& e, eng::Scene&) { Build(e); });
}

void TestScene::Build(eng::Engine& engine) {
  eng::SceneObject& cameraObject = engine.CreateObject("Main Camera");
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  cameraObject.Add<eng::Camera>().OrthographicSize = TestSceneCamera::OrthoSize;
  eng::SceneObject& root = engine.CreateObject("TestScene");
  root.Add<TestSceneView>();
  engine.CreateObject("Tiles", &root).Add<TestTiles>();
  eng::SceneObject& sprite = engine.CreateObject("Sprite", &root);
  sprite.Add<TestMover>();
  sprite.Add<TestSprite>();
  eng::SceneObject& label = engine.CreateObject("Label", &root);
  label.GetTransform().SetLocalPosition({0, 6.5f, 0});
  label.Add<TestLabel>();
}

void TestScene::UploadTextures(eng::Engine& engine, eng::IRenderOut& out) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  SpritePixels(rgba, w, h);
  const eng::TextureId id = out.CreateTexture(w, h, rgba.data());
  if (id == 0) eng::Log::Warning("The test sprite has no texture");
  std::vector<TestSprite*> sprites;
  engine.ForEachRoot(
      [&](eng::SceneObject& r) { r.GetAllInChildren<TestSprite>(sprites, eng::IncludeInactive::Yes); });
  for (TestSprite* s : sprites) s->Texture = id;
}

void TestScene::SpritePixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  // A yellow disc with a dark ring and two eyes, transparent outside.
  width = height = 16;
  rgba.assign(size_t(width) * size_t(height) * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float dx = float(x) + 0.5f - 8.0f, dy = float(y) + 0.5f - 8.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      if (d > 7.5f) continue;
      const bool eye = (x == 5 || x == 10) && (y == 5 || y == 6);
      const bool ring = d > 6.3f;
      const uint8_t r = eye || ring ? 60 : 250, g = eye || ring ? 30 : 210, b = eye || ring ? 20 : 50;
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  }
}

}  // namespace quarn
