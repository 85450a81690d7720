#pragma once
#include <string>

#include "engine/object/Ref.hpp"
#include "engine/platform/TimeSpan.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;
class TextSource;

// The title screen between runs, over the idle tower: play, the character grid, the tower switch,
// settings, the shop and the fortune wheel. A button whose screen is not loaded is hidden, never left
// dead. The wheel button is live only while a free spin is due and a video can pay for it; otherwise
// it counts down to the next spin. Players without ads and controller or TV players get a plain play
// button instead of the wheel.
class StartView : public eng::ComponentOf<StartView, GuiView> {
 public:
  eng::Ref<GuiButton> CharactersButton, TowersButton, WheelButton, PlayButton, OptionsButton, ShopButton;
  eng::Ref<eng::SceneObject> WheelButtonContainer, PlayButtonContainer;
  eng::Ref<TextSource> LuckyText;

  void Show() override;
  // After a controller change: plays the outro and shows the screen again with the play mode re-decided.
  void Reload();
  bool ShouldEnableWheel() const;
  bool WheelButtonEnabled() const;
  void UpdateWheelButton();
  void UpdateLuckyText();
  void OnWheelButtonClick();
  void ShowWheel();
  // Whether the wheel gives way to the plain play button.
  static bool PlayOnlyMode();
  // The "m:ss" countdown text of a wait (hours are not shown).
  static std::string CountdownText(eng::TimeSpan left);

  void OnStart() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<StartView>& t);

 private:
  void EnableWheelButton();
  void DisableWheelButton();
  void ShowScreen(const char* name, bool shop);
  void SwitchTower();
  void StartPlaying();
  void UpdateScreenButtons();

  float elapsedTime_ = 0;
};

}  // namespace quarn
