#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/render/Rgba.hpp"

namespace quarn {

class CharacterPortrait;
class GuiButton;
class GuiPanel;
class TextSource;

// One picture of the character grid, on an object named after the character plus "Select": a framed
// portrait whose frame and overlays say whether she is locked, unlocked or freed, a name plate, and
// the highlight parts the buy, get, free and try screens switch on when they borrow the picture.
class CharacterSelectItem : public eng::ComponentOf<CharacterSelectItem> {
 public:
  enum class State { Locked, Unlocked, Free };
  // The frame colour of each state.
  struct Materials {
    eng::Rgba Locked, Unlocked, Free;
  };
  static constexpr const char* Suffix = "Select";
  static constexpr float CardWidth = 2.5f;
  static constexpr float CardHeight = 3.3f;

  eng::Ref<GuiPanel> CharacterFrame;
  eng::Ref<GuiButton> SelectButton;
  eng::Ref<eng::SceneObject> PlateContent;
  eng::Ref<TextSource> NamePlate;
  eng::Ref<eng::SceneObject> StatesParent;
  eng::Ref<eng::SceneObject> Effect, Flash, Frame, MaskComplement, Mask;
  eng::Ref<CharacterPortrait> Animator;
  // The colour the frame's ring takes while the picture's button is highlighted (focused with a
  // controller or remote, or pressed).
  eng::Rgba HighlightColor{255, 226, 110, 255};

  // The object's name without "Select".
  std::string CharacterName() const;
  static const char* StateName(State s);
  State CurrentState() const { return state_; }

  // Once: the name plate's term, the highlight parts and their places.
  void Setup();
  void SetupFrame(const Materials& materials);
  // Frames the picture in a given state.
  void ApplyFrame(State state, const Materials& materials);
  void SetupBuy();
  void SetupGet();
  void Reset();
  void ChangePose();
  // The picture's button lights its frame ring rather than a face of its own.
  bool FrameLit() const { return lit_; }

  // The picture's objects for the character of that name, under parent at a local position.
  static CharacterSelectItem& Build(eng::SceneObject& parent, const std::string& name, eng::Vec3 at);

  void OnFrame() override;
  static void Describe(eng::TypeBuilder<CharacterSelectItem>& t);

 private:
  void LightFrame(bool lit);

  std::array<eng::Ref<eng::SceneObject>, 4> adjustables_{};
  std::array<eng::Vec3, 4> adjustableLocalPositions_{};
  // The frame ring's panels with their own colours.
  std::vector<std::pair<eng::Ref<GuiPanel>, eng::Rgba>> ring_;
  State state_ = State::Locked;
  bool lit_ = false;
  bool setUp_ = false;
};

}  // namespace quarn
