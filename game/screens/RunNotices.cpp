/*
 * Passes notices to HUD views looked up by name, which must match the names the screens are built
 * under; without a GUI root or the view the call does nothing.
 */
#include "game/screens/RunNotices.hpp"

#include "game/gui/Gui.hpp"
#include "game/screens/ComboView.hpp"
#include "game/screens/InGameStatsView.hpp"
#include "game/screens/ItemGetView.hpp"

namespace quarn {

void RunNotices::ShowCombo(int count, eng::Vec3 worldPosition) {
  if (ComboView* view = Gui::HasInstance() ? Gui::Views().Get<ComboView>("ComboView") : nullptr)
    view->NotifyCombo(count, worldPosition);
}

void RunNotices::ShowItemGet(const std::string& itemName, bool inShop) {
  if (ItemGetView* view = Gui::HasInstance() ? Gui::Views().Get<ItemGetView>("ItemGet") : nullptr)
    view->Request(itemName, inShop);
}

void RunNotices::RefreshPowerUpCounters() {
  if (InGameStatsView* view =
          Gui::HasInstance() ? Gui::Views().Get<InGameStatsView>("InGameStatsView") : nullptr)
    view->UpdatePowerupCounters();
}

}  // namespace quarn
