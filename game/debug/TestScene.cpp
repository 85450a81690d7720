/*
 * Builds a small playable scene from a grid of glyphs and animates it. Register hands Build to the
 * engine as the maker of the first scene; Build then creates the camera, a one-section world, the
 * heroine and a label. Each frame TestMover takes input and places the heroine, while
 * TestSceneView's drawer asks the visuals below the root to draw once per camera. The grid's row
 * count also sets the camera's height, so the two stay lined up.
 */
#include "game/debug/TestScene.hpp"

#include <cmath>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/ControllerMap.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/Touch.hpp"
#include "engine/loop/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/effects/EffectsTypes.hpp"
#include "game/effects/HeroineLook.hpp"
#include "game/effects/WorldView.hpp"
#include "game/world/SectionCatalogue.hpp"
#include "game/world/SectionCompiler.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"
#include "game/world/WorldTypes.hpp"

namespace quarn {

using eng::DrawStyle;
using eng::Vec2;
using eng::Vec3;

// ---------------------------------------------------------------- grid

const std::vector<std::string>& TestSceneGrid::Rows() {
  // Row 0 is the top of the section. All rows must have the same length, here 11, because the
  // first one sets the column count.
  static const std::vector<std::string> rows{
      "##.......##",  //
      "##..p..c.##",  //
      "##==X==%=##",  //
      "##.c..w..##",  //
      "##%%=P=X=##",  //
      "##...k...##",  //
      "##$==B.T=##",  //
      "##.h...c.##",  //
      "##=UGAO==##",  //
      "##.s.W.d.##",  //
      "##^^=MQS=##",  //
      "##.c...c.##",  //
      "##=v=>.<=##",  //
      "##..@....##",  //
      "##XX===XX##",  //
      "###########",
  };
  return rows;
}

// ---------------------------------------------------------------- label

void TestLabel::Draw(eng::DrawList& list, int view) const {
  const Vec3 p = Owner().GetTransform().Position();
  // The text is rebuilt in a member so that its storage is reused from frame to frame; it is
  // mutable because Draw is const.
  line_ = Text;
  line_ += "  frame ";
  line_ += std::to_string(eng::Time::FrameCount());
  eng::TextStyle style;
  style.size = Height;
  style.color = Color;
  style.align = eng::TextAlign::Center;
  list.Text(view, line_, {p.x, p.y}, style, 2);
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
  // Each press moves the centre by one whole unit, and holding the button does not repeat it.
  if (pad.GetButtonDown(int(A::Left))) Centre.x -= 1;
  if (pad.GetButtonDown(int(A::Right))) Centre.x += 1;
  if (pad.GetButtonDown(int(A::Up))) Centre.y += 1;
  if (pad.GetButtonDown(int(A::Down))) Centre.y -= 1;
  const auto& cameras = eng::Camera::AllCameras(engine);
  for (const eng::Touch& touch : engine.GetInput().Touches()) {
    // Only the first contact of a touch counts, so dragging does not pull the centre along.
    // Without a camera there is nothing to convert the point with.
    if (touch.phase != eng::TouchPhase::Began || cameras.empty()) continue;
    // Ten is the distance from the camera at z = -10 to the plane z = 0 where the heroine moves;
    // only x and y are kept.
    const Vec3 world = cameras.front()->ScreenToWorldPoint({touch.position.x, touch.position.y, 10});
    Centre = {world.x, world.y};
  }
  // Wrapping at a full turn keeps the angle small, so it loses no precision over a long run. At
  // the default speed of 1.5 a turn takes about 4.2 seconds.
  angle_ = std::fmod(angle_ + Speed * eng::Time::Delta(), 6.2831853f);
  // Only x swings, so she paces along a level line: with Radius 2 and Centre.x 0 she moves between
  // -2 and 2.
  Owner().GetTransform().SetLocalPosition({Centre.x + Radius * std::sin(angle_), Centre.y, 0});
}

void TestMover::Describe(eng::TypeBuilder<TestMover>& t) {
  t.Name("TestMover").Base<eng::Component>();
  t.Field("Radius", &TestMover::Radius).Field("Speed", &TestMover::Speed).Field("Centre", &TestMover::Centre);
}

// ---------------------------------------------------------------- label view

void TestSceneView::OnEnable() {
  // The drawer captures this component, so it must be removed through the id kept here before the
  // component goes away.
  system_ = Owner().GetEngine().GetGraphics().AddDrawer(1, [this] { Draw(); });
}

void TestSceneView::OnDisable() {
  Owner().GetEngine().GetGraphics().RemoveDrawer(system_);
  system_ = 0;
}

void TestSceneView::Draw() {
  eng::Engine& engine = Owner().GetEngine();
  if (!engine.PictureWanted()) return;
  // The label sits over the world like interface text: the interface stage, which never clears.
  eng::DrawList& list = engine.GetGraphics().Stage(eng::Graphics::Gui).list;
  eng::Camera::RenderAll(engine, [&](eng::Camera& camera) {
    eng::OrthoView v = camera.DrawView();
    // Changed on a local copy, so the camera's own settings stay as they are.
    v.clear = false;
    const int view = list.AddView(v);
    // Gathered afresh for each camera, so added or removed visuals need no bookkeeping. Inactive
    // objects are left out by the search, disabled components by the test in the loop.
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
  RegisterWorldTypes(engine);
  RegisterEffectsTypes(engine);
  engine.RegisterType(eng::TypeOf<TestMover>());
  engine.RegisterType(eng::TypeOf<TestLabel>());
  engine.RegisterType(eng::TypeOf<TestSceneView>());
  engine.GetScenes().Register(engine.Config().firstSceneName, [](eng::Engine& e, eng::Scene&) { Build(e); });
}

namespace {
// Lists the glyphs that do not seal their cell. Any glyph not listed counts as solid: '=' gives
// true, 'c' gives false. A new loose glyph has to be added here as well as to the grid.
bool Solid(char glyph) {
  const std::string loose = ".#c^pkwhdsW";
  return loose.find(glyph) == std::string::npos;
}

// Creates the world, its section and one object per known glyph, then initialises the section and
// its tiles, and last enters the background pieces into their cells.
void BuildSection(eng::Engine& engine, eng::SceneObject& root) {
  World& world = engine.CreateObject("World", &root).Add<World>();
  eng::SceneObject& section = engine.CreateObject("TestSection", &world.Owner());
  TileMap& map = section.Add<TileMap>();
  const std::vector<std::string>& rows = TestSceneGrid::Rows();
  map.Rows = int(rows.size());
  map.Columns = int(rows[0].size());
  map.Flippable = false;
  eng::SceneObject& tiles = engine.CreateObject("Tiles", &section);
  map.TilesParent = &tiles;
  // The glyphs mean what they mean in the shipped sections.
  Legend legend;
  std::vector<ContentIssue> issues;
  // With no legend data the legend stays empty, so no tile is made, but the rest of the scene is
  // still built.
  if (const eng::Json* j = engine.Assets().Data(SectionCatalogue::LegendFile))
    legend = SectionCompiler::ParseLegend(*j, SectionCatalogue::LegendFile, issues);
  else
    eng::Log::Error(std::string("The test scene has no glyph legend: ") + SectionCatalogue::LegendFile);
  for (int y = 0; y < map.Rows; ++y)
    for (int x = 0; x < map.Columns; ++x) {
      const char glyph = rows[size_t(y)][size_t(x)];
      const auto entry = legend.find(glyph);
      // A glyph without a legend entry leaves its cell empty.
      if (entry == legend.end()) continue;
      const std::string& name = entry->second.Template;
      eng::SceneObject& o = engine.CreateObject(name, &tiles);
      o.GetTransform().SetLocalPosition(map.LocalPosition({0, x, y}));
      o.Add<eng::BoxCollider>().Size = {1, 1, 1};
      WorldObject& wo = o.Add<WorldObject>();
      wo.Hermetic = Solid(glyph);
      wo.TemplateId = name;
      if (glyph == 'c') wo.WorldObjectType = WorldObjectType::Coin;
    }
  world.Sections.emplace_back(&map);
  world.InitializeSection(map, nullptr, 1);
  world.InitializeTiles(map);
  // A few background features, each entered in every cell it covers.
  struct Feature {
    const char* name;
    int x, y, rows;
  };
  for (const Feature& f :
       {Feature{"Window", 3, 0, 2}, Feature{"Torch", 6, 5, 1}, Feature{"Banner", 6, 11, 2}}) {
    eng::SceneObject& piece = engine.CreateObject(f.name, &section);
    const Vec3 top = map.Owner().GetTransform().Position() + map.LocalPosition({0, f.x, f.y});
    // The position found is the centre of the top cell, so a taller piece moves down by half of
    // its extra rows: 0.5 for two rows, nothing for one. This counts on tiles one unit high.
    piece.GetTransform().SetPosition(top - Vec3{0, 0.5f * float(f.rows - 1), 0});
    // Every covered cell points at the same piece, so it can be found from any of its rows;
    // BackgroundDrawer draws it once by comparing instance ids.
    for (int r = 0; r < f.rows; ++r) map.BackgroundAt(f.x, f.y + r) = &piece;
  }
}
}  // namespace

void TestScene::Build(eng::Engine& engine) {
  const float rows = float(TestSceneGrid::Rows().size());
  eng::SceneObject& cameraObject = engine.CreateObject("Main Camera");
  // Half way down the grid: 16 rows give y = -8, and an orthographic size of 8 then shows y from 0
  // to -16, exactly the whole grid.
  cameraObject.GetTransform().SetPosition({0, -rows * 0.5f, -10});
  cameraObject.Add<eng::Camera>().OrthographicSize = TestSceneCamera::OrthoSize;
  eng::SceneObject& root = engine.CreateObject("TestScene");
  BuildSection(engine, root);
  WorldView& view = root.Add<WorldView>();
  view.BackdropRecipe = "Wall";
  view.DollRecipe = "Heroine";
  view.DefaultCharacter = "Ivy";
  view.BadgeIcon = "CoinCube";
  view.Hidden = {"FinalDragonHitBox"};
  root.Add<TestSceneView>();
  eng::SceneObject& heroine = engine.CreateObject("Heroine", &root);
  heroine.Add<HeroineLook>();
  TestMover& mover = heroine.Add<TestMover>();
  mover.Centre = {0, -13.5f};  // her ledge, row 13
  eng::SceneObject& label = engine.CreateObject("Label", &root);
  // The centre of row 0, at the top of the picture.
  label.GetTransform().SetLocalPosition({0, -0.5f, 0});
  label.Add<TestLabel>();
}

}  // namespace quarn
