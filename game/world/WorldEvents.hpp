#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/core/SceneSingleton.hpp"
#include "game/world/WorldEvent.hpp"

namespace quarn {

// The seasonal towers by their span of days in the year, and the check that switches the game's
// event in force when today falls into another span.
class WorldEvents : public eng::ComponentOf<WorldEvents, SceneSingleton<WorldEvents>> {
 public:
  struct Span {
    int First = -1;
    int Last = -1;
  };
  // Day-of-year spans (22 October to 1 November in a leap year), compared with the day of any year.
  static constexpr std::array<Span, 2> Spans{{{-1, -1}, {296, 306}}};

  WorldEvent ForcedWorldEvent = WorldEvent::Default;

  static std::string TowerToString(WorldEvent e) {
    return e == WorldEvent::Halloween ? "Halloween" : "Default";
  }
  static WorldEvent StringToTower(std::string_view s) {
    return s == "Halloween" ? WorldEvent::Halloween : WorldEvent::Default;
  }

  // True when the game's event in force changed.
  bool CheckWorldEventChange();
  static WorldEvent EventOfDay(int dayOfYear);

  static void Describe(eng::TypeBuilder<WorldEvents>& t);
};

}  // namespace quarn
