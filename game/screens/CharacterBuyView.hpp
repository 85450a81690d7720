#pragma once
#include <string>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

// Buying a locked character from the store, over the grid with her picture zoomed onto the slot. A
// character the store cannot sell shows no buy button. A purchase hands over to the get screen.
class CharacterBuyView : public eng::ComponentOf<CharacterBuyView, GuiView> {
 public:
  eng::Ref<eng::SceneObject> BackCharacters;
  eng::Ref<eng::SceneObject> SelectSlot;
  eng::Ref<GuiButton> BackButton, BuyButton;
  eng::Ref<TextSource> BuyText, DescriptionText, RemoveInterstitialsText;

  void ShowAnimated(const std::string& name);
  void ShowAnimated() override { ShowAnimated(character_); }
  void HideAnimated() override;
  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }
  const std::string& Character() const { return character_; }

  void OnStart() override;
  static void Describe(eng::TypeBuilder<CharacterBuyView>& t);

 protected:
  void Setup() override;

 private:
  void Build();
  void FirstFrame();
  void Buy();

  std::string character_;
  bool backToCharacterSelect_ = false;
  bool built_ = false;
  bool firstFrameDone_ = false;
};

}  // namespace quarn
