#pragma once

namespace quarn::test {

// The save store's header and the engine's object headers both declare eng::Json, so the tests that
// need both reach the save through this unit.
void UseMemorySave();
void SetStarterPackIndex(int index);
void DropSave();

}  // namespace quarn::test
