/*
 * Builds the card at the top of the shop once and refills it as the offers change. Build creates
 * the starter-pack layout and both offer cards under one root and keeps pointers to the parts that
 * vary; Show then picks the layout and writes prices, discounts and the countdown. Show uses those
 * pointers untested, so Build must have run first. What is on offer is decided by ShopOffers and
 * arrives as a Display.
 */
#include "game/screens/ShopTopSection.hpp"

#include "engine/loop/Engine.hpp"
#include "game/gui/DateTimeCountDown.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/PowerUpKind.hpp"
#include "game/screens/CharacterPortrait.hpp"
#include "game/screens/PowerUpPackItem.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ShopPalette.hpp"
#include "game/services/HardCurrencyPackIAP.hpp"
#include "game/services/IAPs.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/StarterPackIAP.hpp"

namespace quarn {

using P = ShopPalette;
using B = ScreenBuilder;

namespace {
constexpr eng::Rgba Card{58, 70, 118, 255};
constexpr eng::Rgba OfferPlate{44, 54, 96, 255};
constexpr eng::Rgba FullPrice{170, 176, 200, 255};
// Heights of the starter pack's two rows, measured from the middle of the section.
constexpr float ContentsRow = 0.45f, PriceRow = -0.95f;
}  // namespace

void ShopTopSection::Build(eng::SceneObject& parent, eng::Vec3 at, std::function<void()> buyStarter,
                           std::function<void(int)> buyOffer) {
  eng::SceneObject& top = B::Object(parent, "TopSection", at);
  root_ = &top;
  B::Panel(top, "Card", {0, 0, 1}, {8.0f, Height}, Card);
  titleText_ = &B::FitText(top, "Title", {-1.6f, 1.35f, 0}, "UI.StarterPack", 0.5f, {4.6f, 0.6f}, P::Gold);
  ends_ = &B::FitText(top, "CountDown", {2.1f, 1.35f, 0}, "UI.EndsIn", 0.34f, {3.6f, 0.5f}, P::White);
  // The countdown sits on the same object as the text it writes to.
  countDown_ = &ends_->Owner().Add<DateTimeCountDown>();
  countDown_->m_Text = ends_;
  BuildStarter(top);
  // Bound here because BuildStarter has only now created the button. The starter handler has one
  // user and is moved; the offer handler is copied, as each card needs its own.
  starterBuy_->Click = std::move(buyStarter);
  for (int i = 0; i < Offers; ++i) BuildOffer(top, i, buyOffer);
}

void ShopTopSection::BuildStarter(eng::SceneObject& top) {
  eng::SceneObject& s = B::Object(top, "StarterPackButton", {0, 0, 0});
  starter_ = &s;
  B::Icon(s, "ScaleIcon", {-3.45f, ContentsRow, 0}, 0.5f);
  // The contents come from constants shared by all starter packs, so they are written once here.
  // Only price, original price and discount differ from pack to pack, and those are kept as
  // members for ShowStarter.
  B::Text(s, "HardCurrency", {-2.95f, ContentsRow, 0}, "UI.PackSize", 0.4f, P::White)
      .SetInteger("c", StarterPackIAP::HardCurrency);
  B::Icon(s, "HeartIcon", {-2.35f, ContentsRow, 0}, 0.5f);
  B::Text(s, "Lives", {-1.85f, ContentsRow, 0}, "UI.PackSize", 0.4f, P::White)
      .SetInteger("c", StarterPackIAP::SaveMeCoins);
  for (size_t i = 0; i < StarterPackIAP::Characters.size(); ++i) {
    const std::string name = StarterPackIAP::Characters[i];
    // Portraits stand 0.8 apart, at -0.95, then -0.15 and so on. The names below are fitted to
    // 0.78, just under that step, so neighbours do not touch.
    const float x = -0.95f + 0.8f * float(i);
    eng::SceneObject& picture =
        B::Object(s, "CharacterPosition" + std::to_string(i), {x, ContentsRow - 0.05f, 0});
    auto& portrait = picture.Add<CharacterPortrait>();
    portrait.Character = name;
    portrait.Scale = 0.55f;
    B::FitText(s, "CharacterName" + std::to_string(i), {x, ContentsRow - 0.5f, 0}, "Character" + name, 0.22f,
               {0.78f, 0.3f}, P::White);
  }
  for (size_t i = 0; i < StarterPackIAP::PowerUps.size(); ++i) {
    const auto& [kind, count] = StarterPackIAP::PowerUps[i];
    // Chips start at 1.5, to the right of the portraits, and go on in steps of 0.65: 1.5, 2.15,
    // 2.8. More characters or power-ups would need these steps changed to stay on the card.
    eng::SceneObject& chip =
        B::Object(s, std::string("PowerUp") + kind, {1.5f + 0.65f * float(i), ContentsRow, 0});
    B::Icon(chip, "Icon", {0, 0.05f, 0}, 0.45f);
    B::Text(chip, "Count", {0, -0.4f, 0}, "UI.Multiplier", 0.24f, P::Gold);
    PowerUpPackItem::SetupButton(chip, PowerUpKindFromName(kind), count);
  }
  price_ = &B::Text(s, "Price", {-2.6f, PriceRow, 0}, "UI.Price", 0.5f, P::White);
  originalPrice_ = &B::Text(s, "OriginalPrice", {-1.0f, PriceRow, 0}, "UI.Price", 0.34f, FullPrice);
  discount_ = &B::Text(s, "Discount", {0.4f, PriceRow, 0}, "UI.DiscountBadge", 0.45f, P::Gold);
  starterBuy_ = &B::Button(s, "BuyButton", {2.6f, PriceRow - 0.05f, -1}, {2.4f, 1.0f}, "UI.Buy", P::Green);
}

void ShopTopSection::BuildOffer(eng::SceneObject& top, int i, std::function<void(int)> buy) {
  OfferCard& card = offers_[size_t(i)];
  // The index counts from 0 but the object names from 1: index 0 is Offer1Button at x -2, index 1
  // is Offer2Button at x 2. With plates 3.8 wide they cover -3.9 to -0.1 and 0.1 to 3.9, which
  // fits the card's width of 8.
  eng::SceneObject& o =
      B::Object(top, "Offer" + std::to_string(i + 1) + "Button", {i == 0 ? -2.0f : 2.0f, -0.4f, 0});
  card.Root = &o;
  B::Panel(o, "Plate", {0, 0, 0.5f}, {3.8f, 2.5f}, OfferPlate);
  B::Icon(o, "ScaleIcon", {-1.1f, 0.75f, 0}, 0.5f);
  card.Size = &B::Text(o, "HardCurrency", {-0.35f, 0.75f, 0}, "UI.PackSize", 0.45f, P::White);
  card.Discount = &B::Text(o, "Discount", {1.25f, 0.75f, 0}, "UI.DiscountBadge", 0.4f, P::Gold);
  card.Price = &B::Text(o, "Price", {-0.7f, 0.1f, 0}, "UI.Price", 0.4f, P::White);
  card.OriginalPrice = &B::Text(o, "OriginalPrice", {0.95f, 0.1f, 0}, "UI.Price", 0.3f, FullPrice);
  card.BuyButton = &B::Button(o, "BuyButton", {0, -0.68f, -1}, {2.6f, 0.8f}, "UI.Buy", P::Green);
  // Captures the slot, not a product, because Show can put another pack on the same card later.
  // The handler is held by value, as the parameter is gone by the time of a click.
  card.BuyButton->Click = [buy, i] {
    if (buy) buy(i);
  };
}

void ShopTopSection::Show(const ShopOffers::Display& d, ShopOffers& offers, eng::DateTime now,
                          std::function<void()> onEnd) {
  root_->SetActive(d.What != ShopOffers::Shown::Nothing);
  // With nothing to show the display's pack pointers are null, so this must return before they are
  // used below.
  if (d.What == ShopOffers::Shown::Nothing) return;
  const bool starter = d.What == ShopOffers::Shown::StarterPack;
  titleText_->SetLocalizedKey(starter ? "UI.StarterPack" : "UI.LimitedOffer");
  // The time left is written at once from the same end time that the countdown is then given,
  // along with the callback for its end.
  ends_->SetTimeSpan("t", (d.EndsAt - now).Ticks());
  countDown_->Setup(d.EndsAt, std::move(onEnd));
  starter_->SetActive(starter);
  for (OfferCard& card : offers_) card.Root->SetActive(!starter);
  if (starter) {
    // Dereferenced without a test: Update sets What to StarterPack only together with the pack,
    // and to Offers only when both packs were found.
    ShowStarter(*d.StarterPack);
    return;
  }
  ShowOffer(offers_[0], *d.Offer1, offers);
  ShowOffer(offers_[1], *d.Offer2, offers);
}

void ShopTopSection::ShowStarter(const StarterPackIAP& pack) {
  Purchaser& store = Purchaser::Instance();
  price_->SetString("c", store.ProductPrice(pack.ProductId()));
  const auto& packs = IAPs::Of(eng::Engine::Current()).StarterPackList();
  // The price to compare with is that of the first starter pack in the catalogue, so the list must
  // not be empty. Without a discount both texts are switched off, and whatever they held before
  // stays hidden.
  const bool discounted = pack.Discount > 0 && !packs.empty();
  originalPrice_->Owner().SetActive(discounted);
  discount_->Owner().SetActive(discounted);
  if (!discounted) return;
  originalPrice_->SetString("c", store.ProductPrice(packs.front()->ProductId()));
  discount_->SetInteger("discount", pack.Discount);
}

void ShopTopSection::ShowOffer(OfferCard& card, const HardCurrencyPackIAP& offer, ShopOffers& offers) {
  Purchaser& store = Purchaser::Instance();
  // Records which product the slot now holds, since the click passes on only the slot's index.
  card.ProductId = offer.ProductId();
  card.Size->SetInteger("c", offer.Size);
  card.Price->SetString("c", store.ProductPrice(offer.ProductId()));
  card.Discount->SetInteger("discount", offer.Discount);
  const HardCurrencyPackIAP* plain = offers.PlainTwin(offer);
  // The full price is that of the pack PlainTwin finds for the same size; when there is none the
  // text is hidden, so that a price from an earlier offer does not stay on the card.
  card.OriginalPrice->Owner().SetActive(plain != nullptr);
  if (plain) card.OriginalPrice->SetString("c", store.ProductPrice(plain->ProductId()));
}

}  // namespace quarn
