#pragma once
#include <functional>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace eng {
class SoundSource;
}

namespace quarn {

class GuiScroll;

// The pressable element: takes a touch and grabs it, shows its pressed look (the "Down" sequence, and
// its content scaled by PressedScale), and fires Click when the touch ends over it. With a controller
// or TV remote it carries the focus look (a pulse of its size or "GotFocus"/"LostFocus", plus the
// highlight the painter draws as a glow). Inside a scroll list a drag beyond 0.05 inch hands the touch
// to the list without a click.
class GuiButton : public eng::ComponentOf<GuiButton, GuiView> {
 public:
  Action Click;
  Action Down;
  Action Up;
  bool ResetOnClick = true;
  bool Focusable = true;
  bool TVInertia = false;
  float PressedScale = 1.1f;
  eng::Ref<eng::SoundSource> Sound;

  static constexpr float DragInches = 0.05f;

  bool Active() const { return toggleActive_; }
  void SetActive(bool active);
  bool Pressed() const { return pressed_; }
  bool Highlighted() const { return highlighted_; }
  GuiScroll* Scroll() const;
  eng::SceneObject* ContentObject() const { return content_.Get(); }

  // Released look.
  void Reset();
  eng::Vec3 FocusRotation() const { return focusRotation_; }
  void SetFocusRotation(eng::Vec3 rotation);
  void CreateContentTransform();
  void ApplyHighlight() { highlighted_ = true; }
  void ResetHighlight() { highlighted_ = false; }
  void AnimateResetFocusRotation();
  // Extra content scale of the focus pulse, x seconds after focus was gained.
  float FocusScale(float x) const;
  // A press and release in place, as the submit button does for a button it does not focus.
  void Press();
  // Can take focus from a directional move: has an action, or is a kind of button with its own.
  bool TakesFocus() const;

  bool OnTouchBegan(int id, eng::Vec3 position) override;
  bool OnTouchEnded(int id, eng::Vec3 position, bool inside) override;
  void OnTouchCancel(int id) override;
  void OnHoverBegan(eng::Vec3 position) override;
  void OnHoverEnded(eng::Vec3 position) override;

  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnParentChanged() override;

  static void Describe(eng::TypeBuilder<GuiButton>& t);

 protected:
  void Setup() override;

 private:
  void FindScroll();
  eng::Vec3 ScreenPosition() const;
  void ApplyRotation(eng::Vec3 rotation);
  eng::Routine ResetRotationRoutine();

  bool pressed_ = false;
  bool highlighted_ = false;
  float focusStartTime_ = 0;
  bool toggleActive_ = true;
  eng::Vec3 focusRotation_;
  eng::RoutineHandle resetRoutine_;
  int touchIndex_ = 0;
  eng::Vec3 touchStart_;
  eng::Ref<eng::SceneObject> content_;
  eng::Ref<GuiScroll> scroll_;
};

}  // namespace quarn
