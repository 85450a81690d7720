/*
 * Reads the leaderboard and achievement identifiers from a JSON data asset into a struct that
 * EngineLocal keeps for each engine. Callers go through Of.
 */
#include "game/progression/GameServicesConfig.hpp"

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/EngineLocal.hpp"

namespace quarn {

GameServicesConfig::GameServicesConfig(eng::Engine& engine) {
  const eng::Json* j = engine.Assets().Data(File);
  if (!j || !j->is_object()) {
    eng::Log::Warning(std::string("No game-services configuration in ") + File);
    return;
  }
  // A member of the wrong type is skipped without a warning and leaves its field empty.
  if (auto board = j->find("leaderboard"); board != j->end() && board->is_string())
    Leaderboard = board->get<std::string>();
  if (auto ids = j->find("achievements"); ids != j->end() && ids->is_object()) {
    // Empty identifiers are left out, so an entry found in the map has a usable text.
    for (auto it = ids->begin(); it != ids->end(); ++it)
      if (it->is_string() && !it->get<std::string>().empty())
        AchievementIds[it.key()] = it->get<std::string>();
  }
}

const GameServicesConfig& GameServicesConfig::Of(eng::Engine& engine) {
  return eng::EngineLocal<GameServicesConfig>::Of(engine);
}

}  // namespace quarn
