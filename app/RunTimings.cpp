/*
 * Sorts the durations an engine reports into histograms per phase, for all fixed steps and for the
 * level being played. Attach registers this object as the engine's phase timer, and the engine's
 * callbacks then bring the samples in. The engine must outlive the attachment, because Detach
 * calls into it.
 */
#include "app/RunTimings.hpp"

#include <algorithm>

#include "app/InvariantWatch.hpp"
#include "game/core/Game.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

RunTimings::RunTimings(InvariantWatch* watch, int checkEvery)
    : levels(MaxLevels), watch_(watch), checkEvery_(std::max(checkEvery, 1)) {}

RunTimings::~RunTimings() {
  Detach();
}

void RunTimings::Attach(eng::Engine& engine) {
  Detach();
  engine_ = &engine;
  engine_->SetPhaseTimer(this);
}

void RunTimings::Detach() {
  if (engine_) engine_->SetPhaseTimer(nullptr);
  engine_ = nullptr;
}

int RunTimings::CurrentLevel(int& activeSections) const {
  if (!World::HasInstance()) return 0;
  const World& world = World::Instance();
  activeSections = world.Sections.empty() ? 0 : world.MaxActiveSection() - world.MinActiveSection() + 1;
  int level = world.LevelIndex() + 1;
  // The level of the section she stands in wins over the world's own level index, which remains
  // the fallback.
  if (Game::HasInstance())
    if (const Digger* digger = Game::Instance().Digger.Get())
      if (const TileMap* map = world.GetSection(world.NormalizeCoord(digger->Coord).Section))
        level = map->Level + 1;
  return std::max(level, 1);
}

void RunTimings::FixedStepTimed(double ms) {
  fixedStepMs.Add(ms);
  int active = 0;
  if (const int level = CurrentLevel(active); level > 0) {
    // Level 70 lands in entry min(70, 64) - 1 = 63.
    LevelTimings& l = levels[size_t(std::min(level, MaxLevels) - 1)];
    l.fixedStepMs.Add(ms);
    l.peakActiveSections = std::max(l.peakActiveSections, active);
  }
  // Steps count only while there is a watch.
  if (watch_ && ++steps_ % uint64_t(checkEvery_) == 0) watch_->Check();
}

void RunTimings::PhaseTimed(eng::Phase phase, double ms) {
  phaseMs[size_t(phase)].Add(ms);
}

}  // namespace quarn
