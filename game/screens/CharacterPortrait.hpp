#pragma once
#include <string>

#include "engine/object/TypeInfo.hpp"
#include "game/gui/GuiGraphic.hpp"

namespace quarn {

// A character's picture in the GUI: her paper doll in one of a few poses, drawn from the same art
// pieces and swatch as the heroine in the tower. Her hair and crown come from the look in her scene.
class CharacterPortrait : public eng::ComponentOf<CharacterPortrait, GuiGraphic> {
 public:
  static constexpr int PoseCount = 4;
  static constexpr const char* ChangePoseTrigger = "change_pose";

  std::string Character = "Ivy";
  int HairStyle = 0;
  bool Crown = true;
  // World units per unit of the doll (one tower cell).
  float Scale = 2;
  int Pose = 0;

  // The animator trigger the pictures answer: "change_pose" moves to the next pose.
  void SetTrigger(const std::string& trigger);
  void ChangePose() { Pose = (Pose + 1) % PoseCount; }
  // Hair and crown from the HeroineLook of a character scene's first root; unchanged when it has none.
  void TakeLookFrom(const eng::Json* scene);

  void Draw(GuiPainter& painter, int view, float depth) override;

  static void Describe(eng::TypeBuilder<CharacterPortrait>& t);

 private:
  std::string key_;
  int sprites_[16]{};
};

}  // namespace quarn
