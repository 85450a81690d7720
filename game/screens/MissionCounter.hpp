#pragma once
#include <string>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"
#include "game/progression/MissionSet.hpp"

namespace quarn {

class GuiIcon;
class TextSource;

// One in-run mission counter: the glyph of the mission's kind and its progress out of the target.
// Kinds without a glyph (content/gui/MissionIcons.json) are not counted on the HUD.
class MissionCounter : public eng::ComponentOf<MissionCounter> {
 public:
  static constexpr const char* IconsPath = "gui/MissionIcons.json";

  eng::Ref<GuiIcon> Icon;
  eng::Ref<TextSource> CountText;
  MissionType Type = MissionType::None;
  int Count = -1;

  // The glyph of a kind, empty when the kind has none.
  static std::string IconFor(MissionType type);
  // The tutorial is complete, the target is 2 or more, the lose screen has not presented its
  // completion, and the kind has a glyph.
  static bool ShouldCount(const MissionStatus& status);
  void Setup(const MissionStatus& status);

  static void Describe(eng::TypeBuilder<MissionCounter>& t);
};

}  // namespace quarn
