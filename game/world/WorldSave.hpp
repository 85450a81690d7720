#pragma once

namespace quarn {

// The save's one-based level in play. Kept in its own unit: the save's JSON header and the component
// descriptions both declare eng::Json, so no unit may include both.
int WorldSaveLevel();
void SetWorldSaveLevel(int level);
// Puts the save back at the first level and writes it (the saved level was not one of this tower's).
void RepairWorldSaveLevel();

}  // namespace quarn
