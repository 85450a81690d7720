/*
 * Finds the event whose inclusive span of days holds a given day and, on a check, writes a changed
 * result to the game's CurrentEvent.
 */
#include "game/world/WorldEvents.hpp"

#include "engine/base/Log.hpp"
#include "engine/platform/WallClock.hpp"
#include "game/core/Game.hpp"

namespace quarn {

namespace {
bool Within(WorldEvent e, int day) {
  const WorldEvents::Span& s = WorldEvents::Spans[size_t(e)];
  return s.First <= day && day <= s.Last;
}
}  // namespace

WorldEvent WorldEvents::EventOfDay(int day) {
  for (size_t i = 0; i < Spans.size(); ++i)
    if (Within(WorldEvent(i), day)) return WorldEvent(i);
  // Default's own span of -1 to -1 holds no real day, so ordinary days arrive here.
  return WorldEvent::Default;
}

bool WorldEvents::CheckWorldEventChange() {
  int day = Owner().GetEngine().WallClock().Now().DayOfYear();
  // Forcing an event pretends today is its first day, 296 for Halloween.
  if (ForcedWorldEvent != WorldEvent::Default) day = Spans[size_t(ForcedWorldEvent)].First;
  Game& game = Game::Instance();
  if (Within(game.CurrentEvent, day)) return false;
  const WorldEvent next = EventOfDay(day);
  // Needed for Default: on day 100 the span test above fails, yet the event is unchanged.
  if (next == game.CurrentEvent) return false;
  game.CurrentEvent = next;
  eng::Log::Info("Event was set to " + TowerToString(next), this);
  return true;
}

void WorldEvents::Describe(eng::TypeBuilder<WorldEvents>& t) {
  t.Name("WorldEvents").Base<SceneSingleton<WorldEvents>>();
  t.Field("ForcedWorldEvent", &WorldEvents::ForcedWorldEvent);
}

}  // namespace quarn
