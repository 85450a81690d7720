#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/coro/Routine.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiScroll.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/PowerUpKind.hpp"
#include "game/screens/ShopOffers.hpp"
#include "game/screens/ShopPurchases.hpp"
#include "game/screens/ShopTopSection.hpp"

namespace quarn {

class AudioSourceController;
class PackIAP;

// The shop: power-ups and the power-up pack for scales (after a confirmation), premium and save-me packs
// for money through the store, and at the top the starter pack or the timed pair of offers. A short
// message points to the premium packs when scales are short. Leaving a shop opened from the start
// screen after buying power-ups rebuilds the tower with the new stock.
class ShopView : public eng::ComponentOf<ShopView, GuiView> {
 public:
  void ShowAnimated(bool fromPauseView);
  // The pause view says "FromRun" before it shows the shop.
  void ShowAnimated() override;
  void Message(const std::string& message) override;
  void Show() override;
  void Hide() override;
  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }

  GuiButton* PowerUpButton(PowerUpKind kind) const { return powerUpButtons_[size_t(kind)].Get(); }
  GuiButton* PackButton() const { return packButton_.Get(); }
  // The starter pack's buy button, and the buy buttons of the two offers.
  GuiButton* TopBuyButton() const { return top_.StarterBuyButton(); }
  GuiButton* OfferBuyButton(int i) const { return top_.Offer(i).BuyButton.Get(); }
  GuiButton* HardCurrencyPackButton(size_t i) const {
    return i < hcButtons_.size() ? hcButtons_[i].Get() : nullptr;
  }
  GuiButton* SaveMePackButton(size_t i) const {
    return i < saveMeButtons_.size() ? saveMeButtons_[i].Get() : nullptr;
  }
  GuiScroll* Scroll() const { return scroll_.Get(); }
  GuiButton* YesButton() const { return yes_.Get(); }
  GuiButton* NoButton() const { return no_.Get(); }
  GuiButton* BackButton() const { return back_.Get(); }
  bool ConfirmShown() const;
  bool MissingCurrencyShown() const;
  bool ResetSectionsBeforeLeaving() const { return resetSectionsBeforeLeaving_; }
  const ShopOffers::Display& Top() const { return shown_; }

  // The note that any purchase removes the ads between levels is shown: interstitials are on and the
  // player has not bought in the store yet.
  static bool RemoveInterstitialsTextIsActive();

  // The shop's tune (found on the view's object when not set).
  eng::Ref<AudioSourceController> Loop;

  static void Describe(eng::TypeBuilder<ShopView>& t);

 protected:
  void Setup() override;

 private:
  void Build();
  void ShowPurchaseDone();
  void BuildTop(eng::SceneObject& o);
  void BuyStarterPack();
  void BuyOffer(int i);
  void BuildPowerUps(eng::SceneObject& o);
  void BuildPacks(eng::SceneObject& o);
  GuiButton& PackButton(eng::SceneObject& o, const std::string& name, eng::Vec3 at,
                        const std::string& sizeTerm, const std::string& icon, eng::Rgba color,
                        const PackIAP& pack);
  static eng::Vec3 PackPlace(size_t i, float top);
  void BuildPowerUpPack(eng::SceneObject& o);
  // Returns the lowest edge of the rows.
  float BuildSaveMePacks(eng::SceneObject& o);
  void BuildConfirm(eng::SceneObject& o);
  void RefreshTop();
  void RefreshCounters();
  void AskToSpend(int price, std::function<void()> buy);
  void CloseConfirm();
  void Leave();
  // Music and input follow the shop: its tune instead of the tower's, no swipes reach the heroine.
  void CoverTheGame(bool covered);
  void FocusOptionsBehind();
  eng::Routine MissingCurrencyRoutine();

  std::unique_ptr<ShopPurchases> sales_;
  std::vector<eng::Ref<GuiButton>> powerUpButtons_;
  std::vector<eng::Ref<GuiButton>> hcButtons_, saveMeButtons_;
  eng::Ref<GuiScroll> scroll_;
  eng::Ref<GuiButton> packButton_, back_, yes_, no_;
  eng::Ref<TextSource> scales_, hearts_, confirmText_, note_;
  eng::Ref<eng::SceneObject> confirm_, missing_;
  ShopTopSection top_;
  ShopOffers::Display shown_;
  std::function<void()> pending_;
  eng::RoutineHandle missingRoutine_;
  bool fromPauseView_ = false;
  bool fromRunMessage_ = false;
  bool resetSectionsBeforeLeaving_ = false;
  bool covering_ = false;
  bool built_ = false;
};

}  // namespace quarn
