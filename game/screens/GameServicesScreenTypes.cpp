/*
 * Registers the game-services screens and their GUI component with the engine in one call. The
 * shared base view goes in first, ahead of the sign-in and leaderboard views that are declared on
 * top of it.
 */
#include "game/screens/GameServicesScreenTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/screens/GameServicesAchievementsView.hpp"
#include "game/screens/GameServicesGui.hpp"
#include "game/screens/GameServicesLeaderboardView.hpp"
#include "game/screens/GameServicesSignInView.hpp"

namespace quarn {

void RegisterGameServicesScreenTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<GameServicesView>());
  engine.RegisterType(eng::TypeOf<GameServicesSignInView>());
  engine.RegisterType(eng::TypeOf<GameServicesLeaderboardView>());
  engine.RegisterType(eng::TypeOf<GameServicesAchievementsView>());
  engine.RegisterType(eng::TypeOf<GameServicesGui>());
}

}  // namespace quarn
