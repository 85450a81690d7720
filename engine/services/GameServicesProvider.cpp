/*
 * Gives each engine its game-services provider, held in an engine-local slot. An installed
 * provider is used as it is; otherwise the first request builds the local one from the engine's
 * config and later requests reuse it.
 */
#include "engine/services/GameServicesProvider.hpp"

#include <cstdlib>

#include "engine/base/Log.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/services/GameServicesLocal.hpp"

namespace eng {

namespace {

struct ProviderSlot {
  explicit ProviderSlot(Engine&) {}
  std::unique_ptr<GameServicesProvider> provider;
};

// An explicit cloud folder wins over the save folder, whose "cloud" subfolder is the fallback.
std::filesystem::path CloudFolder(const EngineConfig& config) {
  if (!config.cloudDir.empty()) return config.cloudDir;
  if (!config.saveDir.empty()) return std::filesystem::path(config.saveDir) / "cloud";
  return {};  // a memory-only run keeps its cloud in memory too
}

// The name also keys the player's scores and remembered sign-in, so changing it starts a separate
// player.
std::string LocalPlayerName() {
  const char* user = std::getenv("USER");
  return user && *user ? user : "Player";
}

}  // namespace

GameServicesProvider& GameServicesProvider::Of(Engine& engine) {
  ProviderSlot& slot = EngineLocal<ProviderSlot>::Of(engine);
  if (!slot.provider) {
    const EngineConfig& config = engine.Config();
    auto answer = GameServicesLocal::AnswerFromName(config.signIn);
    if (!answer) {
      Log::Warning("Unknown sign-in answer '" + config.signIn + "', accepting");
      answer = GameServicesLocal::SignInAnswer::Accept;
    }
    slot.provider = std::make_unique<GameServicesLocal>(engine.MainQueue(), CloudFolder(config),
                                                        LocalPlayerName(), *answer);
  }
  return *slot.provider;
}

// Replacing a provider destroys the old one, so references from an earlier Of end here. Installing
// null makes the next Of build the local provider again.
void GameServicesProvider::Install(Engine& engine, std::unique_ptr<GameServicesProvider> provider) {
  EngineLocal<ProviderSlot>::Of(engine).provider = std::move(provider);
}

}  // namespace eng
