#pragma once
#include <string>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;

// The rate-the-game prompt, offered at a level's completion once the player owns two characters and
// the scheduled time has come: later asks again a week on, never and yes stop it for good, and yes
// opens the store page and thanks the player afterwards (or when the game comes back from the
// background, if the store page sent it there). Game input is off while it shows.
class RateUsView : public eng::ComponentOf<RateUsView, GuiView> {
 public:
  enum class ActionType { Wait = 0, Later = 1, Never = 2, Yes = 3 };

  eng::Ref<GuiButton> LaterButton, NeverButton, YesButton;
  // The game's page on the platform's store.
  std::string StorePageLink = "https://quarn.example/store";
  static constexpr float ThankYouDelay = 0.5f;  // seconds of real time after the prompt closes
  static constexpr const char* LevelCompleteMessage = "LevelComplete";

  bool ShouldShow() const;
  eng::Routine ShowRoutine();
  bool ThankYouPending() const { return thankyou_; }

  // The level-complete message starts the prompt when it should show.
  void Message(const std::string& message) override;
  void OnFrame() override;
  bool HandlesMenuButton() override;
  bool OnMenuButton() override;
  void OnAppPause(bool paused) override;

  static void Describe(eng::TypeBuilder<RateUsView>& t);

 private:
  void Choose(ActionType action);
  void ResetButtons();
  void Act(ActionType action);
  void ShowThankYou();
  eng::Routine ThankYouAfterDelay();
  static void SetGameControls(bool on);

  ActionType action_ = ActionType::Wait;
  bool thankyou_ = false;
  bool levelCompleted_ = false;  // asked in a step, answered in the next frame
  eng::RoutineHandle routine_;
};

}  // namespace quarn
