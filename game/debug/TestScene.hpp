#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/Engine.hpp"
#include "engine/render/CameraMath.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/IRenderOut.hpp"

namespace quarn {

// The first scene until the game's own scenes exist: a checkerboard of one-unit tiles, a sprite
// circling the middle (arrow keys, the pad and taps move its centre) and a line of text, all drawn
// through an orthographic camera. The components below belong to this scene only.

// The size of the camera the scene draws through.
struct TestSceneCamera {
  static constexpr float OrthoSize = 8.0f;  // 16 units high: a portrait screen shows 9 x 16 tiles
};

// Something the scene's view draws.
class TestVisual : public eng::Component {
 public:
  virtual void Draw(eng::DrawList& list, int view) const = 0;
  static void Describe(eng::TypeBuilder<TestVisual>& t) { t.Name("TestVisual").Base<eng::Component>(); }
};

class TestTiles final : public eng::ComponentOf<TestTiles, TestVisual> {
 public:
  int Columns = 9;
  int Rows = 16;
  eng::Rgba Light{70, 110, 160, 255};
  eng::Rgba Dark{40, 60, 100, 255};
  eng::Rgba Origin{200, 60, 60, 255};

  void Draw(eng::DrawList& list, int view) const override;
  static void Describe(eng::TypeBuilder<TestTiles>& t);
};

class TestSprite final : public eng::ComponentOf<TestSprite, TestVisual> {
 public:
  float Size = 1.5f;
  eng::TextureId Texture = 0;  // uploaded per picture output by TestScene::UploadTextures

  void Draw(eng::DrawList& list, int view) const override;
  static void Describe(eng::TypeBuilder<TestSprite>& t);
};

// Circles the sprite around a centre that the player moves.
class TestMover final : public eng::ComponentOf<TestMover> {
 public:
  float Radius = 2.0f;
  float Speed = 1.5f;  // radians per second of scaled time
  eng::Vec2 Centre{0, 0};

  void OnFrame() override;
  static void Describe(eng::TypeBuilder<TestMover>& t);

 private:
  float angle_ = 0;
};

class TestLabel final : public eng::ComponentOf<TestLabel, TestVisual> {
 public:
  std::string Text = "Quarn";
  float Height = 0.6f;  // world units
  eng::Rgba Color{255, 240, 200, 255};

  void Draw(eng::DrawList& list, int view) const override;
  static void Describe(eng::TypeBuilder<TestLabel>& t);

 private:
  mutable std::string line_;
};

// The scene's one drawing component: each output phase it adds a view from the camera description
// and asks every visual below its object to draw into the engine's draw list.
class TestSceneView final : public eng::ComponentOf<TestSceneView> {
 public:
  eng::Rgba Clear{20, 24, 32, 255};

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<TestSceneView>& t);

 private:
  void Draw();
  int system_ = 0;
  std::vector<TestVisual*> visuals_;
};

class TestScene {
 public:
  // Registers the scene's types and makes it the builder of the engine's first scene.
  static void Register(eng::Engine& engine);
  static void Build(eng::Engine& engine);
  // Puts the scene's textures into a picture output and points the scene's sprites at them.
  static void UploadTextures(eng::Engine& engine, eng::IRenderOut& out);
  // The sprite's picture: R, G, B, A bytes, rows from the top.
  static void SpritePixels(std::vector<uint8_t>& rgba, int& width, int& height);
};

}  // namespace quarn
