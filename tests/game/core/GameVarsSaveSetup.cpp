/*
 * Gives tests a save held in memory preferences with a test clock, both function statics that
 * outlive each binding; setup resets the save, wipes the preferences, then binds again.
 */
#include "tests/game/core/GameVarsSaveSetup.hpp"

#include "engine/platform/MemoryPrefs.hpp"
#include "game/progression/SaveGame.hpp"
#include "tests/helpers/SaveTestClock.hpp"

namespace quarn::test {

namespace {
eng::MemoryPrefs& Prefs() {
  static eng::MemoryPrefs prefs;
  return prefs;
}
SaveTestClock& Clock() {
  static SaveTestClock clock;
  return clock;
}
}  // namespace

void UseMemorySave() {
  SaveGame::Reset();
  Prefs().DeleteAll();
  SaveGame::Bind(Prefs(), Clock());
}

void SetStarterPackIndex(int index) {
  SaveGame::Instance().SetStarterPackIndex(index);
}

void DropSave() {
  SaveGame::Reset();
}

}  // namespace quarn::test
