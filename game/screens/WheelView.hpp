#pragma once
#include <array>
#include <string>

#include "engine/coro/Routine.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/WheelSpin.hpp"

namespace eng {
class SoundSource;
}

namespace quarn {

// The fortune wheel: opening it starts the cooldown to the next free spin; the spin button turns the
// wheel for the spin time onto a slot drawn at random, grants that prize for the run (the chicken or a
// power-up on the heroine) and starts the run; the play button then closes the wheel. The back key
// presses the button on offer (nothing during the spin).
class WheelView : public eng::ComponentOf<WheelView, GuiView> {
 public:
  float StartSpeed = 200;
  float SpinTime = 8;
  // The idle tune and the sound of the turning wheel (the view's object's first and second sound
  // source when not set).
  eng::Ref<eng::SoundSource> Loop, Spin;
  static constexpr float Radius = 2.35f;
  static constexpr eng::Vec3 WheelCentre{0, 1.4f, 0};

  GuiButton* SpinButton() const { return spinButton_.Get(); }
  GuiButton* RestartButton() const { return restartButton_.Get(); }
  bool Spinning() const { return spinning_; }
  const WheelSpin& LastSpin() const { return spin_; }
  // The wheel's rotation in degrees, counter-clockwise from rest.
  float WheelAngle() const { return wheelAngle_; }

  void ShowAnimated() override;
  void Hide() override;
  void OnStart() override;
  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }

  static void Describe(eng::TypeBuilder<WheelView>& t);

 protected:
  void Setup() override;

 private:
  void Build();
  void FindSounds();
  void PlaceSlots();
  void StartSpin();
  eng::Routine SpinRoutine();
  void GrantPrize();

  WheelSpin spin_{StartSpeed, SpinTime};
  eng::Ref<eng::SceneObject> wheel_;
  std::array<eng::Ref<eng::SceneObject>, WheelSpin::SlotCount> slots_{};
  std::array<eng::Ref<eng::SceneObject>, WheelSpin::SlotCount> highlights_{};
  eng::Ref<TextSource> title_, description_;
  eng::Ref<GuiButton> spinButton_, restartButton_, defaultButton_;
  eng::Ref<eng::SceneObject> buttons_;
  eng::RoutineHandle spinRoutine_;
  float wheelAngle_ = 0;
  bool spinning_ = false;
  bool built_ = false;
};

}  // namespace quarn
