/*
 * Forwards the saved starter-pack index, read afresh on each call.
 */
#include "game/core/GameVarsSave.hpp"

#include "game/progression/SaveGame.hpp"

namespace quarn::detail {

int CurrentStarterPackIndex() {
  return SaveGame::Instance().StarterPackIndex();
}

}  // namespace quarn::detail
