/*
 * Makes the component types of the character screens known to the engine: the portrait, the grid
 * with its items, and the views that open over it or on their own. It is one plain list of calls
 * and keeps nothing itself.
 */
#include "game/screens/CharacterScreenTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/screens/CharacterBuyView.hpp"
#include "game/screens/CharacterDealMessageView.hpp"
#include "game/screens/CharacterDealView.hpp"
#include "game/screens/CharacterFreeView.hpp"
#include "game/screens/CharacterGetView.hpp"
#include "game/screens/CharacterPortrait.hpp"
#include "game/screens/CharacterSelectItem.hpp"
#include "game/screens/CharacterSelectView.hpp"
#include "game/screens/TryCharacterView.hpp"

namespace quarn {

// A new component type for these screens needs its own line here as well as its Describe.
void RegisterCharacterScreenTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<CharacterPortrait>());
  engine.RegisterType(eng::TypeOf<CharacterSelectItem>());
  engine.RegisterType(eng::TypeOf<CharacterSelectView>());
  engine.RegisterType(eng::TypeOf<CharacterBuyView>());
  engine.RegisterType(eng::TypeOf<CharacterGetView>());
  engine.RegisterType(eng::TypeOf<CharacterFreeView>());
  engine.RegisterType(eng::TypeOf<CharacterDealView>());
  engine.RegisterType(eng::TypeOf<CharacterDealMessageView>());
  engine.RegisterType(eng::TypeOf<TryCharacterView>());
}

}  // namespace quarn
