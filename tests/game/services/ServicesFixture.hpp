#pragma once
// The start-up services as the main scene holds them, in an engine whose save folder is a temporary
// folder: the remote-configuration wrapper with the game's defaults, the ad façade and the consent step.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/loop/Engine.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/services/ConsentLocal.hpp"
#include "game/GameTypes.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/PrivacyManager.hpp"

namespace quarn::test {

struct ServicesFixture {
  static eng::EngineConfig Config(const std::filesystem::path& dir, const std::string& content) {
    eng::EngineConfig c;
    c.saveDir = dir.string();
    c.contentDir = content;
    return c;
  }

  // prepare runs on the engine before the services are created (files, preferences).
  explicit ServicesFixture(const std::filesystem::path& dir,
                           const std::function<void(eng::Engine&)>& prepare = {}, bool start = true,
                           const std::string& content = {})
      : engine(Config(dir, content)) {
    RegisterGameTypes(engine);
    SaveGame::Bind(engine.GetPrefs(), engine.WallClock());
    if (prepare) prepare(engine);
    eng::SceneObject& services = engine.CreateObject("Services");
    remote = &services.Add<FirebaseInit>();
    remote->SetDefaults(FirebaseInit::DefaultValues());
    ads = &services.Add<AdManager>();
    if (start) privacy = &services.Add<PrivacyManager>();
    engine.RunFrame();
  }
  ~ServicesFixture() { SaveGame::Reset(); }

  static void Consent(eng::Engine& e, bool agreed) {
    e.GetPrefs().SetInt(eng::ConsentLocal::AnswerKey, agreed ? 1 : 0);
  }

  eng::Engine engine;
  FirebaseInit* remote = nullptr;
  AdManager* ads = nullptr;
  PrivacyManager* privacy = nullptr;
};

}  // namespace quarn::test
