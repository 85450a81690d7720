#pragma once
#include <functional>
#include <string>

#include "engine/object/Ref.hpp"
#include "engine/render/Rgba.hpp"
#include "engine/text/TextStyle.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;
class TextSource;

// A screen of the local game-services provider. While one is open it alone takes touches and keys, and
// the heroine ignores swipes, as they would wait behind a platform's own overlay; closing gives the GUI
// and game input back exactly as they were. The back key does what the screen's back button does.
class GameServicesView : public eng::ComponentOf<GameServicesView, GuiView> {
 public:
  static constexpr eng::Rgba Veil{12, 14, 30, 200};
  static constexpr eng::Rgba Card{40, 48, 88, 250};
  static constexpr eng::Rgba Row{58, 70, 118, 255};
  static constexpr eng::Rgba Gold{255, 214, 110, 255};
  static constexpr eng::Rgba White{255, 255, 255, 255};
  static constexpr eng::Rgba Muted{176, 184, 214, 255};
  static constexpr eng::Rgba Green{94, 190, 90, 255};
  static constexpr eng::Rgba Blue{78, 121, 191, 255};
  static constexpr eng::Rgba Purple{138, 91, 200, 255};

  bool Open() const { return holding_; }

  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }
  void OnLateFrame() override;

  static void Describe(eng::TypeBuilder<GameServicesView>& t);

 protected:
  // Shows the screen holding input, with the focus on `focus`.
  void Hold(GuiButton* focus);
  // Hides the screen and gives input back.
  void Release();
  // What the back key does; closing the screen unless a screen says otherwise.
  virtual void Back() { Release(); }

  // The veil over the game and the screen's card (both take the touches that miss a button).
  eng::SceneObject& Frame(eng::Vec2 cardSize);
  // A text that is not a term (a player's name, a number): shown as it is in every language.
  static TextSource& Fixed(eng::SceneObject& parent, const std::string& name, eng::Vec3 at, float size,
                           eng::Rgba color, eng::TextAlign align = eng::TextAlign::Center);

 private:
  bool holding_ = false;
  bool guiWasEnabled_ = true;
  bool inputWasEnabled_ = true;
  eng::Ref<GuiView> onlyTouchBefore_;
};

}  // namespace quarn
