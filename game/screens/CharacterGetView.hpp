#pragma once
#include <string>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

// Announces a newly obtained character (bought, or won with a full prize jar): her picture comes out of
// the grid onto the slot when the intro says so; play restarts the game with her, and the pose button
// changes her pose.
class CharacterGetView : public eng::ComponentOf<CharacterGetView, GuiView> {
 public:
  eng::Ref<eng::SceneObject> BackCharacters;
  eng::Ref<TextSource> CharacterName, Description;
  eng::Ref<eng::SceneObject> SelectSlot;
  eng::Ref<GuiButton> PlayButton, PoseButton;

  void ShowAnimated(const std::string& name);
  void ShowAnimated() override { ShowAnimated(characterName_); }
  // An event of the intro: the picture gets the get look and the grid is put under it at once.
  void ShowCharacterPicture();
  void HideAnimated() override;
  void Hide() override;
  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }
  const std::string& Character() const { return characterName_; }
  bool PictureShown() const { return pictureShown_; }

  void OnStart() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<CharacterGetView>& t);

 protected:
  void Setup() override;

 private:
  std::string language_;  // of the shown name
  void Build();
  void FirstFrame();
  void Play();

  std::string characterName_;
  bool pictureShown_ = false;
  bool built_ = false;
  bool firstFrameDone_ = false;
};

}  // namespace quarn
