#pragma once
// The store as the game starts it: a real engine whose save folder is a temporary folder, the real
// character catalogue and packs from content, and the local sandbox store answering through the
// main-thread runner.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/loop/Engine.hpp"
#include "engine/services/StoreSandbox.hpp"
#include "game/GameTypes.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/IAPs.hpp"
#include "game/services/Purchaser.hpp"

namespace quarn::test {

struct StoreFixture {
  static eng::EngineConfig Config(const std::filesystem::path& dir, const std::string& content,
                                  bool desktop) {
    eng::EngineConfig c;
    c.saveDir = dir.string();
    c.contentDir = content;
    c.profile.desktopPlayer = desktop;
    return c;
  }

  explicit StoreFixture(const std::filesystem::path& dir, const std::string& content = {},
                        bool desktop = false)
      : engine(Config(dir, content, desktop)) {
    RegisterGameTypes(engine);
    SaveGame::Bind(engine.GetPrefs(), engine.WallClock());
    engine.CreateObject("Characters").Add<Characters>();
    std::vector<IAP*> products;
    for (const auto& entry : IAPs::Of(engine).List()) products.push_back(entry.get());
    store().InitializePurchasing(products, "", [this](bool ok) { initialized = ok; });
    engine.RunUntil([this] { return initialized.has_value(); }, 10);
  }
  ~StoreFixture() { SaveGame::Reset(); }

  Purchaser& store() { return Purchaser::Instance(); }
  eng::StoreSandbox& sandbox() { return dynamic_cast<eng::StoreSandbox&>(eng::StoreService::Of(engine)); }

  // Buys a product and runs frames until exactly one callback came (or 5 s passed); returns which
  // ("success", "failure", "cancel", or "" when none), with the frames it took.
  std::string Buy(const std::string& id, int* frames = nullptr) {
    std::string result;
    int calls = 0;
    store().BuyProduct(
        id, [&] { result = "success", ++calls; }, [&] { result = "failure", ++calls; },
        [&] { result = "cancel", ++calls; });
    int ran = 0;
    while (calls == 0 && ran < 300) {
      engine.RunFrame();
      ++ran;
    }
    engine.RunFrames(5);  // nothing more may arrive
    if (frames) *frames = ran;
    return calls == 1 ? result : calls == 0 ? "" : "twice";
  }

  eng::Engine engine;
  std::optional<bool> initialized;
};

}  // namespace quarn::test
