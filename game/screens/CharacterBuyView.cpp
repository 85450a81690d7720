/*
 * Shows one locked character with her description and price, and starts the store purchase. The
 * view borrows her picture from the character grid while it is open, and HideAnimated hands it
 * back. backToCharacterSelect_ decides how: closing without a purchase returns focus and picture
 * to the grid, while a purchase skips that and opens the get screen.
 */
#include "game/screens/CharacterBuyView.hpp"

#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/Character.hpp"
#include "game/screens/CharacterGetView.hpp"
#include "game/screens/CharacterOverlay.hpp"
#include "game/screens/CharacterSelectItem.hpp"
#include "game/screens/CharacterSelectView.hpp"
#include "game/screens/ScreenBuilder.hpp"
#include "game/screens/ShopView.hpp"
#include "game/services/CharacterIAP.hpp"
#include "game/services/Purchaser.hpp"

namespace quarn {

using O = CharacterOverlay;

void CharacterBuyView::Setup() {
  // The widgets are built once, before the base Setup runs, and kept for later showings.
  if (!built_) Build();
  GuiView::Setup();
}

void CharacterBuyView::Build() {
  built_ = true;
  eng::SceneObject& o = Owner();
  eng::SceneObject& panel = O::BuildFrame(o, BackCharacters, SelectSlot);
  DescriptionText = &ScreenBuilder::Text(panel, "DescriptionText", {0, 1.7f, -0.5f},
                                         "CharacterIvyDescription", 0.42f, O::White, 7.8f);
  RemoveInterstitialsText = &ScreenBuilder::Text(panel, "RemoveInterstitialsText", {0, 0.65f, -0.5f},
                                                 "UI.RemoveInterstitials", 0.3f, O::Gold, 7.8f);
  BuyButton = &ScreenBuilder::Button(panel, "BuyButton", {0, -0.6f, -1}, {5.6f, 1.2f}, "UI.BuyFor", O::Green);
  BuyText = BuyButton->Owner().FindInTree("Label", eng::IncludeInactive::Yes)->Get<TextSource>();
  BackButton =
      &ScreenBuilder::Button(panel, "BackButton", {0, -1.95f, -1}, {3.6f, 1.0f}, "UI.Back", O::Purple);
}

void CharacterBuyView::OnStart() {
  GuiView::OnStart();
  FirstFrame();
}

void CharacterBuyView::FirstFrame() {
  // OnStart and ShowAnimated both call this, and whichever comes first does the work. The buttons
  // therefore have their handlers even if the view is shown before it starts.
  if (firstFrameDone_) return;
  firstFrameDone_ = true;
  O::HideBackAndSlot(BackCharacters, SelectSlot);
  BackButton->Click = [this] { HideAnimated(); };
  BuyButton->Click = [this] { Buy(); };
}

void CharacterBuyView::ShowAnimated(const std::string& name) {
  FirstFrame();
  character_ = name;
  GuiView::ShowAnimated();
  O::HideBackAndSlot(BackCharacters, SelectSlot);
  Purchaser& store = Purchaser::Instance();
  const std::string product = Character::ProductIdOf(name);
  const bool sellable = store.CanBuyProduct(product);
  BuyButton->Owner().SetActive(sellable);
  if (sellable) BuyText->SetString("price", store.ProductPrice(product));
  // Focus falls to the back button when the buy button is inactive, so it never lands on a hidden
  // control.
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(sellable ? BuyButton.Get() : BackButton.Get(), false);
  // The key is built from the name: "Ivy" gives "CharacterIvyDescription".
  DescriptionText->SetLocalizedKey("Character" + name + "Description");
  RemoveInterstitialsText->Owner().SetActive(ShopView::RemoveInterstitialsTextIsActive());
  // Set before the early return below, so each showing starts by assuming a return to the grid;
  // only a completed purchase clears it.
  backToCharacterSelect_ = true;
  CharacterSelectView* grid = O::Grid();
  CharacterSelectItem* item = O::Picture(name);
  if (!grid || !item) return;
  item->SetupBuy();
  grid->MoveOnto(*item, *SelectSlot, true);
}

void CharacterBuyView::Buy() {
  CharacterIAP::IsADeal() = false;
  // The callback holds its own copy of the name, because character_ may have changed by the time
  // the store answers.
  const std::string name = character_;
  Purchaser::Instance().BuyProduct(
      Character::ProductIdOf(name),
      [this, name] {
        // Must be cleared before HideAnimated, which reads it to choose the way out. The empty
        // callbacks below leave this view open when the purchase does not succeed.
        backToCharacterSelect_ = false;
        HideAnimated();
        if (auto* get = Gui::HasInstance() ? Gui::Views().Get<CharacterGetView>("CharacterGet") : nullptr)
          get->ShowAnimated(name);
      },
      {}, {});
}

void CharacterBuyView::HideAnimated() {
  // A repeated call during or after the hide does nothing, so the picture is not reset and given
  // back twice.
  if (!Visible() || Hiding()) return;
  GuiView::HideAnimated();
  CharacterSelectView* grid = O::Grid();
  CharacterSelectItem* item = O::Picture(character_);
  if (item) item->Reset();
  if (!grid) return;
  if (backToCharacterSelect_) {
    if (item && item->SelectButton && Gui::HasInstance())
      Gui::Instance().UpdateFocus(item->SelectButton.Get(), false);
    grid->ResetMoveAnimated();
  }
  grid->GiveBack();
}

bool CharacterBuyView::OnMenuButton() {
  if (!Visible()) return false;
  // Goes through the back button so the menu key and a press share one path. While hiding, the key
  // is still reported as handled but starts nothing.
  if (!Hiding()) BackButton->Press();
  return true;
}

void CharacterBuyView::Describe(eng::TypeBuilder<CharacterBuyView>& t) {
  t.Name("CharacterBuyView").Base<GuiView>();
  t.Field("BackCharacters", &CharacterBuyView::BackCharacters)
      .Field("SelectSlot", &CharacterBuyView::SelectSlot)
      .Field("BackButton", &CharacterBuyView::BackButton)
      .Field("BuyButton", &CharacterBuyView::BuyButton)
      .Field("BuyText", &CharacterBuyView::BuyText)
      .Field("DescriptionText", &CharacterBuyView::DescriptionText)
      .Field("RemoveInterstitialsText", &CharacterBuyView::RemoveInterstitialsText);
}

}  // namespace quarn
