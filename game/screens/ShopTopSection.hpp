#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/base/Vec.hpp"
#include "engine/object/Ref.hpp"
#include "engine/platform/DateTime.hpp"
#include "game/screens/ShopOffers.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

class DateTimeCountDown;
class GuiButton;
class TextSource;

// The top of the shop: the starter pack (its price, the full price while it is discounted, its
// contents: scales, hearts, three characters and power-ups, and its countdown) or the timed pair of
// discounted premium packs, each with its size, price, full price and discount.
class ShopTopSection {
 public:
  static constexpr int Offers = 2;
  struct OfferCard {
    eng::Ref<eng::SceneObject> Root;
    eng::Ref<GuiButton> BuyButton;
    eng::Ref<TextSource> Size, Price, OriginalPrice, Discount;
    std::string ProductId;
  };

  // Builds the section under parent at its place; the buy buttons run buyStarter and buyOffer(i).
  void Build(eng::SceneObject& parent, eng::Vec3 at, std::function<void()> buyStarter,
             std::function<void(int)> buyOffer);
  // Shows what the offers say at now; the countdown runs to the end of what is shown and then calls
  // onEnd.
  void Show(const ShopOffers::Display& d, ShopOffers& offers, eng::DateTime now, std::function<void()> onEnd);

  GuiButton* StarterBuyButton() const { return starterBuy_.Get(); }
  const OfferCard& Offer(int i) const { return offers_[size_t(i)]; }

  static constexpr float Height = 3.6f;

 private:
  void BuildStarter(eng::SceneObject& top);
  void BuildOffer(eng::SceneObject& top, int i, std::function<void(int)> buy);
  void ShowStarter(const StarterPackIAP& pack);
  void ShowOffer(OfferCard& card, const HardCurrencyPackIAP& offer, ShopOffers& offers);

  eng::Ref<eng::SceneObject> root_, starter_, title_;
  eng::Ref<GuiButton> starterBuy_;
  eng::Ref<DateTimeCountDown> countDown_;
  eng::Ref<TextSource> titleText_, ends_, price_, originalPrice_, discount_;
  std::array<OfferCard, Offers> offers_{};
};

}  // namespace quarn
