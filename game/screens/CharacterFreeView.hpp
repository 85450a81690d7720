#pragma once
#include <string>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

// After the escape: the character she played is freed. Her picture shows the unlocked frame first and
// turns to the freed frame when the screen's sequence says so. The ending sets the play button's action.
class CharacterFreeView : public eng::ComponentOf<CharacterFreeView, GuiView> {
 public:
  eng::Ref<eng::SceneObject> BackCharacters;
  eng::Ref<TextSource> CharacterName;
  eng::Ref<eng::SceneObject> SelectSlot;
  eng::Ref<GuiButton> PlayButton;

  void ShowAnimated() override;
  // An event of the screen's sequence: the rescue is recorded and the frame changes before her eyes.
  void SwapPictureToFree();
  void HideAnimated() override;
  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }
  const std::string& Character() const { return characterName_; }

  void OnStart() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<CharacterFreeView>& t);

 protected:
  void Setup() override;

 private:
  std::string language_;  // of the shown name
  void Build();
  void FirstFrame();

  std::string characterName_;
  bool built_ = false;
  bool firstFrameDone_ = false;
};

}  // namespace quarn
