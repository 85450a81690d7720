#pragma once
#include <map>
#include <string>

namespace eng {
class Engine;
}

namespace quarn {

// The game-services entries of "config/services.json": the score leaderboard's identifier and one
// achievement identifier per achievement type name. Read once per engine; a missing or malformed file
// leaves them empty with a warning (nothing is then reported).
struct GameServicesConfig {
  static constexpr const char* File = "config/services.json";

  explicit GameServicesConfig(eng::Engine& engine);
  static const GameServicesConfig& Of(eng::Engine& engine);

  std::string Leaderboard;
  std::map<std::string, std::string, std::less<>> AchievementIds;
};

}  // namespace quarn
