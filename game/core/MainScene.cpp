/*
 * Gives the engine a named builder for each of the game's scenes. A builder fills the scene it is
 * handed from a content file and logs an error if that fails; the first scene's builder also binds
 * the save beforehand. The main scene is registered first and the GUI view list last, because that
 * list skips names already taken.
 */
#include "game/core/MainScene.hpp"

#include <string>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/core/Game.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/RunScreens.hpp"
#include "game/screens/ScreenScenes.hpp"

namespace quarn {

namespace {
void RegisterFile(eng::Engine& engine, const std::string& name, const std::string& path) {
  // The path is captured by value, since the builder can outlive this call's arguments.
  engine.GetScenes().Register(name, [path](eng::Engine& e, eng::Scene& scene) {
    if (!e.Assets().BuildSceneFile(path, scene))
      eng::Log::Error("Scene file " + path + " could not be built");
  });
}

// The GUI screens the view list names, each under its build index and named like its file.
void RegisterGuiScenes(eng::Engine& engine) {
  const eng::Json* list = engine.Assets().Data("gui/GuiViewList.json");
  // A missing or malformed list registers no screens and logs nothing.
  if (!list || !list->is_object() || !list->contains("Scenes") || !(*list)["Scenes"].is_array()) return;
  const std::string suffix = MainScene::SceneSuffix;
  for (const eng::Json& entry : (*list)["Scenes"]) {
    if (!entry.is_object() || !entry.contains("Path") || !entry.contains("BuildIndex")) continue;
    if (!entry["Path"].is_string() || !entry["BuildIndex"].is_number_integer()) continue;
    const std::string path = entry["Path"].get<std::string>();
    // "gui/Shop.scene.json" becomes "Shop.scene.json" here and "Shop" below. Without a slash, npos
    // + 1 wraps to 0 and the whole path is kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    // The length test comes first so that the unsigned subtraction cannot wrap; it also rejects a
    // bare suffix.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    name.resize(name.size() - suffix.size());
    if (engine.GetScenes().Exists(name)) continue;
    engine.GetScenes().Register(name, entry["BuildIndex"].get<int>(),
                                [path](eng::Engine& e, eng::Scene& scene) {
                                  if (!e.Assets().BuildSceneFile(path, scene))
                                    eng::Log::Error("Scene file " + path + " could not be built");
                                });
  }
}
}  // namespace

void MainScene::Register(eng::Engine& engine) {
  // The save is bound before any actor of the main scene reads it.
  engine.GetScenes().Register(engine.Config().firstSceneName, [](eng::Engine& e, eng::Scene& scene) {
    SaveGame::Bind(e.GetPrefs(), e.WallClock());
    if (!e.Assets().BuildSceneFile(MainFile, scene))
      eng::Log::Error(std::string("Scene file ") + MainFile + " could not be built");
  });
  const std::string suffix = SceneSuffix;
  for (const std::string& file : engine.Assets().List(CharacterFolder, suffix)) {
    // The suffix is cut off unchecked below, which relies on List returning only files that end in
    // it.
    const std::string base = file.substr(file.find_last_of('/') + 1);
    RegisterFile(engine, base.substr(0, base.size() - suffix.size()),
                 std::string(CharacterFolder) + "/" + base);
  }
  for (const char* dragon : {Game::DefaultDragonScene, Game::HalloweenDragonScene})
    RegisterFile(engine, dragon, std::string("scenes/") + dragon + SceneSuffix);
  ScreenScenes::Register(engine);
  RunScreens::Register(engine);
  RegisterGuiScenes(engine);
}

}  // namespace quarn
