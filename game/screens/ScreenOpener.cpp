/*
 * Finds a view in the GUI registry by name and plays its opening animation. The lookup is repeated
 * on each call, and a missing GUI root gives the same false as a missing view.
 */
#include "game/screens/ScreenOpener.hpp"

#include "game/gui/Gui.hpp"
#include "game/screens/CharacterSelectView.hpp"
#include "game/screens/ShopView.hpp"
#include "game/screens/WheelView.hpp"
#include "game/services/QuarnAnalytics.hpp"

namespace quarn {

bool ScreenOpener::OpenShop(bool fromPauseView) {
  auto* shop = Gui::HasInstance() ? Gui::Views().Get<ShopView>("ShopView") : nullptr;
  if (!shop) return false;
  // Counted only once the view is found, so a failed opening leaves no event.
  QuarnAnalytics::RegisterShopOpenEvent();
  shop->ShowAnimated(fromPauseView);
  return true;
}

bool ScreenOpener::OpenWheel() {
  auto* wheel = Gui::HasInstance() ? Gui::Views().Get<WheelView>("WheelView") : nullptr;
  if (!wheel) return false;
  wheel->ShowAnimated();
  return true;
}

bool ScreenOpener::OpenCharacterSelect() {
  auto* grid = Gui::HasInstance() ? Gui::Views().Get<CharacterSelectView>("CharacterSelect") : nullptr;
  if (!grid) return false;
  grid->ShowAnimated();
  return true;
}

}  // namespace quarn
