#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiView;

// The registry of screens: one slot per GUI scene, filled by name (each scene is named like its slot
// and its root view stores itself there on creation), plus every registered root view in `All`.
// Screens reach one another through it; a slot whose scene is not loaded stays empty.
class GuiViews {
 public:
  static constexpr std::array<std::string_view, 38> FieldNames{"ItemsView",
                                                               "InGameStatsView",
                                                               "LoseView",
                                                               "FPSView",
                                                               "WheelView",
                                                               "SaveMeView",
                                                               "StartView",
                                                               "CharacterSelect",
                                                               "CharacterBuy",
                                                               "CharacterGet",
                                                               "CharacterDeal",
                                                               "CharacterDealMessage",
                                                               "MissionsView",
                                                               "LoseMissionsView",
                                                               "StoreProcessing",
                                                               "InGameStoreItemView",
                                                               "TutorialView",
                                                               "ComboView",
                                                               "ItemGet",
                                                               "BuySaveMePackViewOLD",
                                                               "BuyHardCurrencyPackView",
                                                               "PauseButtonView",
                                                               "PauseView",
                                                               "SettingsView",
                                                               "InGameMissionCompleteView",
                                                               "MissionTextTemplate",
                                                               "CharacterFree",
                                                               "GameCenterDisabled",
                                                               "CutsceneFrame",
                                                               "RateUs",
                                                               "ThankYou",
                                                               "LoadingView",
                                                               "ConfirmExit",
                                                               "ConfirmRestart",
                                                               "ConfirmPurchase",
                                                               "PurchaseFeedback",
                                                               "TryCharacterView",
                                                               "ShopView"};

  // Stores the view in the slot named like its scene (if any) and appends it to All.
  void Register(std::string_view sceneName, GuiView& view);
  // The view in a slot; null for an empty slot or an unknown name.
  GuiView* Get(std::string_view field) const;
  template <class T>
  T* Get(std::string_view field) const {
    return dynamic_cast<T*>(Get(field));
  }
  static int FieldIndex(std::string_view field);

  const std::vector<eng::Ref<GuiView>>& All() const { return all_; }

 private:
  std::array<eng::Ref<GuiView>, FieldNames.size()> fields_{};
  std::vector<eng::Ref<GuiView>> all_;
};

}  // namespace quarn
