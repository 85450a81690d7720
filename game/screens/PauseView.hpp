#pragma once
#include "engine/object/Ref.hpp"
#include "engine/render/Rgba.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;
class GuiPanel;

// The pause screen over the frozen run: continue, restart (after a confirmation), settings and shop.
// The veil over the run thickens over the first BlurPasses frames after each opening. Losing the
// window's focus or the application going to the background opens it during a run.
class PauseView : public eng::ComponentOf<PauseView, GuiView> {
 public:
  eng::Ref<GuiButton> Restart, Continue, Options, Shop;
  eng::Ref<GuiPanel> Background;
  // The card behind the buttons: its top stays, its bottom follows the lowest button shown.
  eng::Ref<GuiPanel> Card;
  float CardMargin = 0.6f;
  int BlurPasses = 30;
  eng::Rgba BackgroundColor{16, 20, 36, 215};

  // Pauses game time and shows the screen (what the pause button does).
  void Open();
  void ContinueRun();
  // A run is on and nothing covers it: the moment a pause makes sense.
  static bool CanPause();
  int PassesLeft() const { return passesLeft_; }

  void ShowAnimated() override;
  void OnFrame() override;
  void OnAppFocus(bool focused) override;
  void OnAppPause(bool paused) override;
  void Message(const std::string& message) override;

  static void Describe(eng::TypeBuilder<PauseView>& t);

 protected:
  // The buttons are bound once the builder has set the fields.
  void OnStart() override;

 private:
  void FitCard();

  int passesLeft_ = 0;
};

}  // namespace quarn
