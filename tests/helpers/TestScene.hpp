#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/Engine.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/IRenderOut.hpp"

namespace quarn {

// A small scene the record and replay tests play: one section of the tower holding every tile kind
// of the legend, coins and creatures, drawn from the art kit by the world's sprite view, with the
// heroine pacing her ledge (arrow keys, the pad and taps move her) and a line of text on top. The
// components below belong to this scene only.

// The size of the camera the scene draws through.
struct TestSceneCamera {
  static constexpr float OrthoSize = 8.0f;  // 16 units high: a portrait screen shows 9 x 16 tiles
};

// The rows of the scene's section, in the glyphs of the global legend.
struct TestSceneGrid {
  static const std::vector<std::string>& Rows();
};

// Something the scene's label view draws over the world.
class TestVisual : public eng::Component {
 public:
  virtual void Draw(eng::DrawList& list, int view) const = 0;
  static void Describe(eng::TypeBuilder<TestVisual>& t) { t.Name("TestVisual").Base<eng::Component>(); }
};

// Paces the heroine to and fro about a centre that the player moves.
class TestMover final : public eng::ComponentOf<TestMover> {
 public:
  float Radius = 1.5f;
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

// Draws the visuals below its object over what the world view drew (it adds a view per camera that
// does not clear).
class TestSceneView final : public eng::ComponentOf<TestSceneView> {
 public:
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
};

}  // namespace quarn
