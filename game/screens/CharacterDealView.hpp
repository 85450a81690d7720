#pragma once
#include <functional>
#include <string>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

class CharacterPortrait;

// The offer at the death of a run played with a character on trial: buy her, with a few hearts that
// also pay for going on with this run. Declining, or leaving the offer, ends it unsaved; a purchase
// that fails leaves it open.
class CharacterDealView : public eng::ComponentOf<CharacterDealView, GuiView> {
 public:
  using Callback = std::function<void()>;

  eng::Ref<TextSource> Text, RemoveInterstitialsText, BuyText;
  eng::Ref<GuiButton> ResetButton, BuyButton;
  eng::Ref<CharacterPortrait> Portrait;

  // Shows the offer for the character, waits for the player, calls exactly one of the callbacks and
  // hides the offer.
  eng::Routine ShowRoutine(std::string name, Callback onSaved, Callback onNotSaved);
  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }
  bool Waiting() const { return outcome_ == Outcome::Wait; }

  void OnFrame() override;
  static void Describe(eng::TypeBuilder<CharacterDealView>& t);

 protected:
  void Setup() override;

 private:
  enum class Outcome { None, Wait, Saved, NotSaved };
  void Build();
  void ClearActions();

  Outcome outcome_ = Outcome::None;
  std::string name_, language_;  // the offered character, the language of her shown name
  bool built_ = false;
};

}  // namespace quarn
