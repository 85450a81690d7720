/*
 * Feeds one counter on the HUD from a mission's record. ShouldCount decides whether a mission gets
 * a counter, and relies on IconFor finding a glyph for its kind in the JSON data. Setup can be
 * called repeatedly, since it writes the icon and texts only when the kind or the shown progress
 * has changed.
 */
#include "game/screens/MissionCounter.hpp"

#include <algorithm>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/loop/Engine.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

std::string MissionCounter::IconFor(MissionType type) {
  const eng::Json* data = eng::Engine::Current().Assets().Data(IconsPath);
  // A missing document, a missing "Icons" object or an entry that is not a string all give an
  // empty name, which ShouldCount takes as not counted.
  if (!data || !data->is_object()) return {};
  const auto icons = data->find("Icons");
  if (icons == data->end() || !icons->is_object()) return {};
  const auto icon = icons->find(std::string(MissionTypeName(type)));
  return icon != icons->end() && icon->is_string() ? icon->get<std::string>() : std::string();
}

bool MissionCounter::ShouldCount(const MissionStatus& status) {
  return SaveGame::Instance().TutorialComplete() && status.Mission.Count >= 2 &&
         !status.ShownCompletedOnSet && !IconFor(status.Mission.Type).empty();
}

void MissionCounter::Setup(const MissionStatus& status) {
  const bool kindChanged = status.Mission.Type != Type;
  if (kindChanged) {
    Type = status.Mission.Type;
    if (GuiIcon* icon = Icon.Get()) icon->Sprite = IconFor(Type);
  }
  // Progress past the target is capped: 7 out of 5 shows as 5.
  const int shown = std::min(status.Progress, status.Mission.Count);
  if (!kindChanged && shown == Count) return;
  Count = shown;
  if (TextSource* text = CountText.Get()) {
    text->SetInteger("c", shown);
    text->SetInteger("t", status.Mission.Count);
  }
}

void MissionCounter::Describe(eng::TypeBuilder<MissionCounter>& t) {
  t.Name("MissionCounter").Base<eng::Component>();
  t.Field("Icon", &MissionCounter::Icon);
  t.Field("CountText", &MissionCounter::CountText);
}

}  // namespace quarn
