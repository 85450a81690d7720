/*
 * Builds the shop out of code once and then runs it: a fixed header, a scrolling list with the top
 * section, power-ups and packs, and two overlays for confirming and for short messages. Setup
 * calls Build before the view is first shown, since Show uses the objects made there. A click on
 * something priced in scales passes through AskToSpend, waits in pending_ for Yes and ends in
 * sales_; packs sold for money go straight to sales_->BuyProduct. Sold refreshes the counters and
 * notes whether the tower must restart, and Leave acts on that note. RefreshTop picks what the top
 * shows and is called again when its countdown ends.
 */
#include "game/screens/ShopView.hpp"

#include <algorithm>

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/core/AudioSourceController.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameInput.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/GuiScroll.hpp"
#include "game/gui/GuiText.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/PauseView.hpp"
#include "game/screens/PowerUpPackItem.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ShopPalette.hpp"
#include "game/screens/ShopTopSection.hpp"
#include "game/screens/StartView.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/HardCurrencyPackIAP.hpp"
#include "game/services/IAPs.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/QuarnAnalytics.hpp"
#include "game/services/SaveMePackIAP.hpp"
#include "game/services/StarterPackIAP.hpp"

namespace quarn {

using P = ShopPalette;

namespace {
constexpr eng::Rgba Backdrop{30, 36, 66, 255};
constexpr eng::Rgba Card{58, 70, 118, 255};
constexpr eng::Rgba Header{30, 36, 66, 255};
// Shared by PackPlace and the row counts in BuildSaveMePacks, so the grid and the heights computed
// from it stay in step.
constexpr int PackColumns = 4;
// The window is centred on its y, so it reaches from -7.6 to 5.0.
constexpr float ScrollWindowY = -1.3f, ScrollWindowHeight = 12.6f;
// The lower edge of the header plate: centre 7.0 less half of its height of 2.6.
constexpr float ContentTop = 5.7f;
// The starter pack's card is TopGrowth taller than one row of text: every row below moves down by it.
constexpr float TopGrowth = 1.0f, TopY = 4.35f - TopGrowth / 2;
constexpr float PackRowY = -2.6f - TopGrowth, HardCurrencyTop = -4.75f - TopGrowth, PackRowStep = 1.55f;
}  // namespace

// Keeps a Loop that was already set. built_ guards against a second set of children if Setup runs
// again, and the children exist before GuiView::Setup is called.
void ShopView::Setup() {
  if (!Loop.WasSet()) Loop = Owner().Get<AudioSourceController>();
  if (!built_) Build();
  GuiView::Setup();
}

void ShopView::Build() {
  built_ = true;
  eng::SceneObject& o = Owner();
  ScreenBuilder::Panel(o, "Backdrop", {0, 0, 3}, {8.6f, 15.4f}, Backdrop);
  // The header stays while the rest scrolls under its plate.
  ScreenBuilder::Panel(o, "HeaderPlate", {0, 7.0f, -1.5f}, {9.2f, 2.6f}, Header);
  // The header's parts hang on the view itself and not on the scroll content, so they stay in
  // place; their lower z keeps them in front of the plate.
  back_ = &ScreenBuilder::Button(o, "Back", {-2.9f, 7.0f, -2.5f}, {2.4f, 0.9f}, "UI.Back", P::Purple);
  back_->Click = [this] { Leave(); };
  ScreenBuilder::Icon(o, "ScaleIcon", {0.9f, 7.0f, -2}, 0.7f);
  scales_ = &ScreenBuilder::Text(o, "HardCurrencyCount", {1.6f, 7.0f, -2}, "UI.Coins", 0.45f, P::White, 0,
                                 eng::TextAlign::Center);
  ScreenBuilder::Icon(o, "HeartIcon", {2.7f, 7.0f, -2}, 0.7f);
  hearts_ = &ScreenBuilder::Text(o, "SaveMeCoinsCount", {3.35f, 7.0f, -2}, "UI.Coins", 0.45f, P::White, 0,
                                 eng::TextAlign::Center);
  ScreenBuilder::Text(o, "Title", {0, 6.05f, -2}, "UI.Shop", 0.75f, P::White, 8);
  eng::SceneObject& window = eng::Engine::Current().CreateObject("Scroll", &o);
  window.SetLayer(Gui::kGuiLayer);
  window.GetTransform().SetLocalPosition({0, ScrollWindowY, 0.5f});
  window.Add<eng::BoxCollider2D>().Size = {8.6f, ScrollWindowHeight};
  // The offset undoes the window's own position, so everything under content uses the same
  // coordinates as the view. Moving the window by its constant therefore leaves the rows where
  // they are.
  eng::SceneObject& content = ScreenBuilder::Object(window, "Content", {0, -ScrollWindowY, -0.5f});
  auto& scroll = window.Add<GuiScroll>();
  scroll.Content = &content;
  scroll.Horizontal = false;
  scroll_ = &scroll;
  // The order of the last two calls matters: BuildSaveMePacks counts the buttons BuildPacks made
  // to find its first row, and its result places the note and sets the scroll height.
  BuildTop(content);
  BuildPowerUps(content);
  BuildPacks(content);
  const float bottom = BuildSaveMePacks(content);
  note_ = &ScreenBuilder::Text(content, "RemoveInterstitialsText", {0, bottom - 0.7f, 0},
                               "UI.RemoveInterstitials", 0.3f, P::White, 8);
  // Runs from ContentTop down to 0.5 below the note. With a bottom of -9.7 the note sits at -10.4
  // and the height is 5.7 + 10.9 = 16.6, so the list is taller than its window of 12.6.
  scroll.ContentSize = {8.6f, ContentTop - (bottom - 1.2f)};
  eng::SceneObject& missing = ScreenBuilder::Object(o, "MissingHardCurrencyMessage", {0, 0.4f, -3});
  ScreenBuilder::Panel(missing, "Plate", {0, 0, 0.5f}, {6.4f, 1.3f}, P::Red);
  ScreenBuilder::Text(missing, "Text", {0, 0, 0}, "UI.NotEnoughScales", 0.5f, P::White, 6.2f);
  missing_ = &missing;
  BuildConfirm(o);
  // Created after the buttons, which is fine because their handlers read sales_ when clicked and
  // not when built.
  sales_ = std::make_unique<ShopPurchases>(SaveGame::Instance(), Purchaser::Instance());
  // A change of stock is remembered only for a shop that was not opened from the pause view, so
  // leaving the shop in the middle of a run never restarts the game through this flag.
  sales_->Sold = [this](bool, bool stockChanged) {
    if (stockChanged && !fromPauseView_) resetSectionsBeforeLeaving_ = true;
    RefreshCounters();
  };
}

// The bundles bought for money are confirmed with a message the player closes.
void ShopView::ShowPurchaseDone() {
  // Without a Gui or a view of that name there is simply no message; the purchase does not depend
  // on it.
  if (GuiView* done = Gui::HasInstance() ? Gui::Views().Get("PurchaseFeedback") : nullptr)
    done->ShowAnimated();
}

void ShopView::BuildTop(eng::SceneObject& o) {
  top_.Build(
      o, {0, TopY, 0}, [this] { BuyStarterPack(); }, [this](int i) { BuyOffer(i); });
}

// Trusts shown_ and not the button: a click does nothing unless the last refresh put the starter
// pack on top and gave its product.
void ShopView::BuyStarterPack() {
  if (!sales_ || shown_.What != ShopOffers::Shown::StarterPack || !shown_.StarterPack) return;
  sales_->BuyProduct(shown_.StarterPack->ProductId(), true, [this] {
    SaveGame& save = SaveGame::Instance();
    // Both values are saved before RefreshTop, because it builds its ShopOffers from the save and
    // would otherwise choose from the old state. The wait for the next offer counts from the
    // moment of this callback.
    save.SetStarterPackBought(true);
    FirebaseInit& remote = FirebaseInit::Instance();
    save.SetNextOffer(eng::Engine::Current().WallClock().Now() +
                      eng::TimeSpan::FromHours(remote.GetLongValue("time_between_offers_in_hours")));
    RefreshTop();
    ShowPurchaseDone();
  });
}

void ShopView::BuyOffer(int i) {
  if (!sales_ || shown_.What != ShopOffers::Shown::Offers) return;
  // Offer returns a reference into the section's card, so the id is copied before the purchase
  // starts. An empty id means the card has no product to sell.
  const std::string id = top_.Offer(i).ProductId;
  if (id.empty()) return;
  sales_->BuyProduct(id, false, [this] {
    RefreshTop();
    ShowPurchaseDone();
  });
}

void ShopView::BuildPowerUps(eng::SceneObject& o) {
  ScreenBuilder::Text(o, "PowerUpsTitle", {0, 2.55f - TopGrowth, 0}, "UI.PowerUps", 0.5f, P::White, 8);
  // One slot for each kind, made up front, because PowerUpButton indexes by kind without a range
  // check.
  powerUpButtons_.assign(size_t(PowerUpKindCount), {});
  for (int k = 0; k < PowerUpKindCount; ++k) {
    const auto kind = PowerUpKind(k);
    // Four to a row, with x at -3.15, -1.05, 1.05 and 3.15. Kind 5 is column 1 of row 1, so it
    // sits at x -1.05 and y 1.35 - 1 - 1.75 = -1.4.
    const eng::Vec3 at{-3.15f + 2.1f * float(k % 4), 1.35f - TopGrowth - 1.75f * float(k / 4), -1};
    GuiButton& b = ScreenBuilder::Button(o, std::string(quarn::ToString(kind)) + "Button", at, {2.0f, 1.6f},
                                         std::string("Item") + quarn::ToString(kind) + "Name", P::Blue);
    // The label is made smaller, wrapped within the button's width and moved up to leave the lower
    // half for the icon and the price.
    if (GuiText* label = b.Owner().FindInTree("Label", eng::IncludeInactive::Yes)
                             ? b.Owner().FindInTree("Label", eng::IncludeInactive::Yes)->Get<GuiText>()
                             : nullptr) {
      label->Style().size = 0.27f;
      label->Style().wrapWidth = 1.85f;
      label->Owner().GetTransform().SetLocalPosition({0, 0.3f, -0.1f});
    }
    ScreenBuilder::Icon(b.Owner(), "ScaleIcon", {-0.35f, -0.42f, -0.1f}, 0.45f);
    TextSource& price = ScreenBuilder::Text(b.Owner(), "Price", {0.25f, -0.42f, -0.1f}, "UI.Price", 0.36f,
                                            P::Gold, 0, eng::TextAlign::Center);
    price.SetInteger("c", ShopPurchases::Price(kind));
    // The price is asked for again at the click, and the purchase runs only after Yes. AskToSpend
    // returns early while sales_ is null, so the inner handler can use it without a check.
    b.Click = [this, kind] {
      AskToSpend(ShopPurchases::Price(kind), [this, kind] { sales_->BuyPowerUp(kind); });
    };
    powerUpButtons_[size_t(k)] = &b;
  }
  BuildPowerUpPack(o);
}

void ShopView::BuildPowerUpPack(eng::SceneObject& o) {
  GuiButton& b = ScreenBuilder::Button(o, "PowerUpPackObject", {0, PackRowY, -1}, {8.0f, 2.0f},
                                       "UI.PowerUpPack", P::Purple);
  if (eng::SceneObject* label = b.Owner().FindInTree("Label", eng::IncludeInactive::Yes)) {
    label->GetTransform().SetLocalPosition({-1.2f, 0.78f, -0.1f});
    if (auto* text = label->Get<GuiText>()) text->Style().size = 0.4f;
  }
  // Makes one template, an icon with a count beside it, as a child of the pack's button. The pack
  // item gets one for each of its two rows.
  auto row = [&](const char* name, eng::Vec3 at) -> eng::SceneObject& {
    eng::SceneObject& t = ScreenBuilder::Object(b.Owner(), name, at);
    ScreenBuilder::Object(t, "Icon", {-0.22f, 0, 0}).Add<GuiIcon>().Size = {0.62f, 0.62f};
    ScreenBuilder::Text(t, "Count", {0.32f, -0.05f, -0.05f}, "UI.Multiplier", 0.26f, P::Gold);
    return t;
  };
  auto& item = b.Owner().Add<PowerUpPackItem>();
  item.PowerUpButtonTemplateRowA = &row("PowerUpButtonTemplateRowA", {-3.2f, 0.05f, -0.1f});
  item.PowerUpButtonTemplateRowB = &row("PowerUpButtonTemplateRowB", {-3.2f, -0.72f, -0.1f});
  item.Spacing = {1.3f, 0, 0};
  item.BuyButton = &b;
  ScreenBuilder::Icon(b.Owner(), "ScaleIcon", {2.4f, -0.3f, -0.1f}, 0.6f);
  item.Price = &ScreenBuilder::Text(b.Owner(), "Price", {3.05f, -0.3f, -0.1f}, "UI.Price", 0.5f, P::Gold, 0,
                                    eng::TextAlign::Center);
  // Called last, once the templates, spacing, button and price text are in place; Setup itself is
  // given only the contents and the price.
  item.Setup(ShopPurchases::Pack().PowerUps, ShopPurchases::Pack().Price);
  packButton_ = &b;
  packButton_->Click = [this] {
    AskToSpend(ShopPurchases::Pack().Price, [this] { sales_->BuyPowerUpPack(); });
  };
}

namespace {
// The catalogue's packs of one kind at full price, smallest first.
template <class Pack>
std::vector<const PackIAP*> FullPricePacks() {
  // These pointers are borrowed from the catalogue, which keeps ownership. The callers use them
  // only while building and hold none afterwards.
  std::vector<const PackIAP*> packs;
  for (const auto& iap : IAPs::Of(eng::Engine::Current()).List())
    if (auto* p = dynamic_cast<const Pack*>(iap.get()); p && p->Discount == 0) packs.push_back(p);
  // A stable sort, so packs of equal size keep the catalogue's order.
  std::stable_sort(packs.begin(), packs.end(), [](auto* a, auto* b) { return a->Size < b->Size; });
  return packs;
}
}  // namespace

// One pack of a row: its size beside the currency's icon, its store price below.
GuiButton& ShopView::PackButton(eng::SceneObject& o, const std::string& name, eng::Vec3 at,
                                const std::string& sizeTerm, const std::string& icon, eng::Rgba color,
                                const PackIAP& pack) {
  GuiButton& b = ScreenBuilder::Button(o, name, at, {2.0f, 1.4f}, sizeTerm, color);
  if (eng::SceneObject* label = b.Owner().FindInTree("Label", eng::IncludeInactive::Yes)) {
    label->GetTransform().SetLocalPosition({0.22f, 0.28f, -0.1f});
    if (auto* text = label->Get<GuiText>()) text->Style().size = 0.4f;
    // The size fills the parameter c of whichever term the caller passed: hard currency packs use
    // UI.Price and save-me packs UI.PackSize.
    if (auto* s = label->Get<TextSource>()) s->SetInteger("c", pack.Size);
  }
  ScreenBuilder::Icon(b.Owner(), icon, {-0.68f, 0.28f, -0.1f}, 0.4f);
  TextSource& price =
      ScreenBuilder::Text(b.Owner(), "Price", {0, -0.35f, -0.1f}, "UI.Price", 0.3f, P::White, 1.9f);
  price.SetString("c", Purchaser::Instance().ProductPrice(pack.ProductId()));
  // The handler keeps its own copy of the id, so it does not rely on the pack object after the
  // button is built.
  const std::string id = pack.ProductId();
  b.Click = [this, id] {
    if (sales_) sales_->BuyProduct(id, false, {});
  };
  return b;
}

// Fills the rows from left to right. With top at -5.75, pack 5 is column 1 of row 1: x -1.05, y
// -5.75 - 1.55 = -7.3.
eng::Vec3 ShopView::PackPlace(size_t i, float top) {
  return {-3.15f + 2.1f * float(i % PackColumns), top - PackRowStep * float(i / PackColumns), -1};
}

void ShopView::BuildPacks(eng::SceneObject& o) {
  std::vector<const PackIAP*> packs = FullPricePacks<HardCurrencyPackIAP>();
  // At most two rows. The list is sorted by size, so from ten packs the eight smallest stay.
  if (packs.size() > size_t(2 * PackColumns)) packs.resize(size_t(2 * PackColumns));
  for (size_t i = 0; i < packs.size(); ++i)
    hcButtons_.push_back(&PackButton(o, "HCPack" + std::to_string(i), PackPlace(i, HardCurrencyTop),
                                     "UI.Price", "ScaleIcon", P::Green, *packs[i]));
}

float ShopView::BuildSaveMePacks(eng::SceneObject& o) {
  const std::vector<const PackIAP*> packs = FullPricePacks<SaveMePackIAP>();
  // Rounds up to whole rows: five buttons give (5 + 3) / 4 = 2, so the save-me packs start at
  // -5.75 - 3.1 - 0.15 = -9.
  const int hcRows = (int(hcButtons_.size()) + PackColumns - 1) / PackColumns;
  const float top = HardCurrencyTop - PackRowStep * float(hcRows) - 0.15f;
  for (size_t i = 0; i < packs.size(); ++i)
    saveMeButtons_.push_back(&PackButton(o, "SaveMePack" + std::to_string(i), PackPlace(i, top),
                                         "UI.PackSize", "HeartIcon", P::Red, *packs[i]));
  const int rows = (int(packs.size()) + PackColumns - 1) / PackColumns;
  // Goes from the centre of the last row down by half a button. Three packs under a top of -9 give
  // -9.7. With no packs the space of one row is still kept, so the note does not move up into the
  // row above.
  return top - PackRowStep * float(std::max(rows, 1) - 1) - 0.7f;
}

void ShopView::BuildConfirm(eng::SceneObject& o) {
  eng::SceneObject& c = ScreenBuilder::Object(o, "ConfirmPurchase", {0, 0.4f, -4});
  // The confirmation holds the touches over the shop behind it.
  c.SetLayer(Gui::kGuiLayer);
  c.Add<eng::BoxCollider2D>().Size = {8.6f, 15.4f};
  c.Add<GuiView>();
  ScreenBuilder::Panel(c, "Plate", {0, 0, 0.5f}, {7.2f, 3.4f}, Card);
  confirmText_ = &ScreenBuilder::Text(c, "Text", {0, 0.75f, 0}, "UI.ConfirmPurchase", 0.5f, P::White, 6.8f);
  yes_ = &ScreenBuilder::Button(c, "YesButton", {-1.7f, -0.7f, -1}, {2.8f, 1.1f}, "UI.Yes", P::Green);
  no_ = &ScreenBuilder::Button(c, "NoButton", {1.7f, -0.7f, -1}, {2.8f, 1.1f}, "UI.No", P::Red);
  yes_->Click = [this] {
    // Taken out of pending_ first, because CloseConfirm clears it. The dialog is then already
    // closed when the purchase runs, and a Yes with nothing pending only closes it.
    std::function<void()> buy = std::move(pending_);
    CloseConfirm();
    if (buy) buy();
  };
  no_->Click = [this] { CloseConfirm(); };
  confirm_ = &c;
}

// The price is checked before the dialog opens. When it can't be paid, buy is dropped and the
// short message appears in place of the question.
void ShopView::AskToSpend(int price, std::function<void()> buy) {
  if (!sales_) return;
  if (!sales_->CanAfford(price)) {
    // A message still running is restarted. If the old routine went on, a second try two seconds
    // after the first would have its message hidden about a second later, when the first one's
    // time ran out.
    if (missingRoutine_.Running()) StopRoutine(missingRoutine_);
    missingRoutine_ = StartRoutine(MissingCurrencyRoutine());
    return;
  }
  pending_ = std::move(buy);
  confirm_->SetActive(true);
  // Texts that were inactive while the language changed take the current one now.
  std::function<void(eng::SceneObject&)> relocalize = [&](eng::SceneObject& o) {
    // Walks the whole dialog, buttons included. Texts without a key are left alone, and the key is
    // passed as a copy so that the argument does not refer to the member being set.
    if (auto* t = o.Get<TextSource>(); t && !t->LocalizedKey.empty()) {
      t->SetLocalizedKey(std::string(t->LocalizedKey));
      t->Apply();
    }
    for (eng::SceneObject* c : o.Children()) relocalize(*c);
  };
  relocalize(*confirm_);
  // Set after the walk, so the cost goes into the text in its current language.
  confirmText_->SetInteger("cost", price);
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(yes_.Get(), false);
}

void ShopView::CloseConfirm() {
  // Dropping the pending purchase here covers No, Back and the menu button alike, so a later Yes
  // can't run an old one.
  pending_ = nullptr;
  confirm_->SetActive(false);
}

bool ShopView::ConfirmShown() const {
  return confirm_ && confirm_->ActiveInTree();
}

bool ShopView::MissingCurrencyShown() const {
  return missing_ && missing_->ActiveInTree();
}

eng::Routine ShopView::MissingCurrencyRoutine() {
  co_await eng::RealSeconds{0.1};
  missing_->SetActive(true);
  co_await eng::RealSeconds{3.0};
  missing_->SetActive(false);
}

void ShopView::Message(const std::string& message) {
  if (message == "FromRun") fromRunMessage_ = true;
}

void ShopView::ShowAnimated() {
  const bool fromRun = fromRunMessage_;
  // The message counts for one opening only. The start view sends none, so its next opening must
  // not inherit the flag from the pause view.
  fromRunMessage_ = false;
  ShowAnimated(fromRun);
}

void ShopView::ShowAnimated(bool fromPauseView) {
  // Stored for the whole visit, as the Sold handler reads it at each sale.
  fromPauseView_ = fromPauseView;
  GuiView::ShowAnimated();
  // Every visit starts at the top of the list.
  if (GuiScroll* scroll = scroll_.Get()) {
    scroll->Stop();
    scroll->SetOffset({});
    scroll->UpdateContentPosition();
  }
}

void ShopView::Show() {
  GuiView::Show();
  // Both overlays are closed at each opening, so a question or message left from the last visit
  // does not come back. The references are used unchecked and need Build to have run.
  confirm_->SetActive(false);
  missing_->SetActive(false);
  RefreshTop();
  RefreshCounters();
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(PowerUpButton(PowerUpKind::BombX1), false);
  CoverTheGame(true);
}

void ShopView::Hide() {
  GuiView::Hide();
  // Views start hidden: only a shop that was up gives the game back.
  if (!covering_) return;
  FocusOptionsBehind();
  CoverTheGame(false);
}

void ShopView::CoverTheGame(bool covered) {
  // Hide reads this flag, so a second Hide, or one before the first Show, leaves music and input
  // alone.
  covering_ = covered;
  if (AudioSourceController* loop = Loop.Get()) loop->TargetVolume = covered ? 1.0f : 0.0f;
  if (GameInput::HasInstance()) GameInput::Instance().SetEnabled(!covered);
  if (Game::HasInstance()) Game::Instance().UpdateMusicAndSFX();
}

// The focus goes back to the options button of the screen the shop was opened over.
void ShopView::FocusOptionsBehind() {
  if (!Gui::HasInstance() || !Gui::Instance().Ready()) return;
  // The pause view is asked first and the start view only if the pause view is not visible. If
  // neither is, the focus stays where it is.
  GuiButton* options = nullptr;
  if (auto* pause = Gui::Views().Get<PauseView>("PauseView"); pause && pause->Visible())
    options = pause->Options.Get();
  else if (auto* start = Gui::Views().Get<StartView>("StartView"); start && start->Visible())
    options = start->OptionsButton.Get();
  if (options) Gui::Instance().UpdateFocus(options, false);
}

void ShopView::RefreshCounters() {
  SaveGame& save = SaveGame::Instance();
  scales_->SetInteger("c", save.HardCurrency());
  hearts_->SetInteger("c", save.SaveMeCoins());
  note_->Owner().SetActive(RemoveInterstitialsTextIsActive());
}

// The order of the checks matters: the instance must exist and be ready before a value is read.
// Until then the note stays hidden.
bool ShopView::RemoveInterstitialsTextIsActive() {
  return FirebaseInit::HasInstance() && FirebaseInit::Instance().ReadyToUse() &&
         FirebaseInit::Instance().GetBoolValue("interstitials_enabled") &&
         !Purchaser::Instance().HasBoughtInShop();
}

void ShopView::RefreshTop() {
  if (!FirebaseInit::HasInstance()) return;
  eng::Engine& engine = eng::Engine::Current();
  // Lives only for this call, so the section may use the reference it gets in Show only until Show
  // returns. Nothing of the choice is kept here except shown_.
  ShopOffers offers(SaveGame::Instance(), FirebaseInit::Instance(), IAPs::Of(engine), engine.SharedRandom());
  bool ready = false;
  // One reading of the clock serves both the choice and the countdown, so the two can't disagree
  // about what has already ended.
  const eng::DateTime now = engine.WallClock().Now();
  ShopOffers::Display d = offers.Update(now, ready);
  if (!ready) return;  // keeps what was shown last
  // The buy handlers check shown_ to decide what a click may buy, so it must change together with
  // the section. When the countdown ends, the callback comes back here and chooses anew.
  shown_ = d;
  top_.Show(d, offers, now, [this] { RefreshTop(); });
}

void ShopView::Leave() {
  // A second press during the hiding animation does nothing, so one visit gives one close event
  // and at most one restart.
  if (!Visible() || Hiding()) return;
  // With the question open, the first press closes only the question; the next one leaves the
  // shop.
  if (ConfirmShown()) {
    CloseConfirm();
    return;
  }
  // The flag is cleared as it is read, so one purchase leads to one restart and not to another
  // after the next visit.
  const bool restart = resetSectionsBeforeLeaving_;
  resetSectionsBeforeLeaving_ = false;
  QuarnAnalytics::RegisterShopCloseEvent();
  HideAnimated();
  if (restart && Game::HasInstance()) Game::Instance().Restart(false);
}

bool ShopView::OnMenuButton() {
  if (!Visible()) return false;
  // The press counts as handled whenever the shop is visible, even if Leave only closed the
  // question or found the view already hiding.
  Leave();
  return true;
}

void ShopView::Describe(eng::TypeBuilder<ShopView>& t) {
  t.Name("ShopView").Base<GuiView>();
  t.Field("Loop", &ShopView::Loop);
}

}  // namespace quarn
