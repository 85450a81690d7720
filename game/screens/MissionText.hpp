#pragma once
#include <array>
#include <string>

#include "engine/coro/Routine.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/render/Rgba.hpp"
#include "game/progression/MissionSet.hpp"

namespace quarn {

class GuiPanel;
class TextSource;

// One mission line of the mission panels: a tick box, the mission's text (left-aligned from the line's
// origin) and a bar that strikes it through once complete. The text's colour is the pending or the
// completed colour. The line object is placed by Center so that box and text sit centred.
class MissionText : public eng::ComponentOf<MissionText> {
 public:
  eng::Ref<TextSource> Text;
  eng::Ref<eng::SceneObject> Strikethrough;  // a bar one unit wide, scaled to the text's width
  eng::Ref<eng::SceneObject> Tick, TickParent;
  eng::Rgba PendingColor{60, 52, 48, 255};
  eng::Rgba CompletedColor{150, 146, 140, 255};
  float CenterOffset = 0.4f;
  // How long the bar takes to cross the text when a completion is shown (real seconds).
  float StrikeTime = 0.35f;

  // The term of a mission's text: "Mission." + kind, with ".1" for a target of one.
  static std::string Term(const Mission& mission);

  const MissionStatus* Status() const { return status_; }
  // Fills the text from the status in the pending colour; null empties it.
  void SetMissionStatus(const MissionStatus* status);
  void ShowIncomplete();
  void ShowComplete();
  void ShowCompleteAnimated();
  void Clear();
  // Places the line so that a text of this width (0: its own) is centred with its box.
  void Center(float width = 0);
  float TextWidth();
  float FontSize();
  void CapFontSize(float size);
  // All lines of a panel share one font size (the smallest, at most maxFontSize) and one left edge.
  static void CenterAndSize(const std::array<MissionText*, 3>& lines, float maxFontSize);

  static void Describe(eng::TypeBuilder<MissionText>& t);

 private:
  void SetColor(eng::Rgba color);
  void SetBar(float fraction);
  eng::Routine Strike();

  const MissionStatus* status_ = nullptr;
  eng::RoutineHandle strike_;
};

}  // namespace quarn
