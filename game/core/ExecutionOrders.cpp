#include "game/core/ExecutionOrders.hpp"

#include <array>

#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"
#include "game/core/GameInput.hpp"
#include "game/core/Music.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiView.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/services/MainThreadRunner.hpp"
#include "game/world/World.hpp"

namespace quarn {

std::span<const ExecutionOrderEntry> GameExecutionOrders() {
  static const std::array<ExecutionOrderEntry, 9> table = {{
      // Provider callbacks land before anything reads their flags.
      {&eng::TypeOf<MainThreadRunner>(), {-300, 0}},
      // Touch routing: on-screen buttons raise this frame's moves from their clicks.
      {&eng::TypeOf<Gui>(), {-200, 0}},
      // Swipes (the gesture kit at -150), keys and controller actions become this frame's flags.
      {&eng::TypeOf<GameInput>(), {-100, 0}},
      // Fixed: the level-complete test and the loading-section top-up and release run before anything
      // moves.
      {&eng::TypeOf<World>(), {0, -100}},
      // Frame: she reads the flags; fixed: her buffered action waits for her walker, after the movers.
      {&eng::TypeOf<Digger>(), {-50, 100}},
      // Follows the heroine after she moved.
      {&eng::TypeOf<GameCamera>(), {50, 0}},
      // The world-volume fade and the play time.
      {&eng::TypeOf<Game>(), {60, 0}},
      // Picks tracks from the heroine's section and this frame's GUI and pause state.
      {&eng::TypeOf<Music>(), {70, 0}},
      // Views that play sequences act last, after the game and the music reacted to this frame; every
      // kind of view derived from it takes the same place.
      {&eng::TypeOf<GuiView>(), {80, 0}},
  }};
  return table;
}

void RegisterExecutionOrders(eng::Engine& engine) {
  for (const ExecutionOrderEntry& entry : GameExecutionOrders())
    engine.SetExecutionOrder(*entry.type, entry.order);
}

}  // namespace quarn
