#pragma once
#include <vector>

#include "engine/platform/DateTime.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/progression/Gift.hpp"

namespace quarn {

class ItemDef;

// The daily gift's schedule, kept in the save, the choice of the gift and the gift block placed at the
// top of a fresh run. The gift of a moment depends only on the player's id and the day of the year, so
// a reminder names the gift that will be waiting.
class GiftManager : public eng::ComponentOf<GiftManager, SceneSingleton<GiftManager>> {
 public:
  static constexpr const char* GiftTemplate = "GiftCube";

  bool NeverScheduled() const;
  void Schedule(eng::TimeSpan span);
  // Re-schedules an implausible date, and places the gift when it is due or still waiting.
  void Refresh();
  // The gift offered at `when`; the shared random sequence continues as if it had not been asked.
  Gift Choose(eng::DateTime when) const;
  std::vector<Gift> ChickenArray() const;
  std::vector<Gift> ItemArray() const;
  ItemDef* GetGiftItemDef() const;
  // Puts the gift block at (section 0, 5, 3) of a fresh run that has not started, replacing a stale one.
  void Place();
  // A stable 32-bit hash of the player's id (FNV-1a of its text).
  static uint32_t UserHash(std::string_view userId);

  static void Describe(eng::TypeBuilder<GiftManager>& t);

 private:
  eng::DateTime Now() const;
};

}  // namespace quarn
