#pragma once
#include <string>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

// Playing one run with a locked character: for free, or for a rewarded video when the remote
// configuration asks for one (and ads are not bought off). Opened by breaking the watch-ad block, which
// this screen places at the top of the tower.
class TryCharacterView : public eng::ComponentOf<TryCharacterView, GuiView> {
 public:
  static constexpr const char* CubeTemplate = "WatchAdCube";
  static constexpr int CubeColumn = 3, CubeRow = 3;

  eng::Ref<eng::SceneObject> BackCharacters;
  eng::Ref<eng::SceneObject> SelectSlot;
  eng::Ref<GuiButton> BackButton, WatchAdButton, PlayButton;
  eng::Ref<TextSource> DescriptionText;

  // The watch-ad block in the first section at column 3, row 3; false when there is no room for it.
  bool PlaceWatchAdCube();
  void ShowAnimated() override;
  void HideAnimated() override;
  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }
  const std::string& Character() const { return character_; }
  // An event of the outro: once she is on trial, the banner names her for the start of her run.
  void ShowCharacterBanner();
  // The button in use (play or watch-ad), chosen once the remote configuration is known.
  GuiButton* InUse() const { return playButton_.Get(); }

  void OnStart() override;
  static void Describe(eng::TypeBuilder<TryCharacterView>& t);

 protected:
  void Setup() override;

 private:
  void Build();
  void FirstFrame();
  eng::Routine ChooseMode();
  void Try();
  void WatchAd();

  std::string character_;
  eng::Ref<GuiButton> playButton_;
  bool built_ = false;
  bool firstFrameDone_ = false;
};

}  // namespace quarn
