#pragma once
#include "engine/platform/DateTime.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

// The daily gift's schedule, kept in the save, and the gift block placed at the top of a fresh run.
class GiftManager : public eng::ComponentOf<GiftManager, SceneSingleton<GiftManager>> {
 public:
  static constexpr const char* GiftTemplate = "GiftCube";

  bool NeverScheduled() const;
  void Schedule(eng::TimeSpan span);
  // Re-schedules an implausible date, and places the gift when it is due or still waiting.
  void Refresh();
  // Puts the gift block at (section 0, 5, 3) of a fresh run that has not started.
  void Place();

  static void Describe(eng::TypeBuilder<GiftManager>& t);
};

}  // namespace quarn
