#pragma once

namespace quarn::detail {

// The save values GameVars reads. Kept in their own unit: the save store's JSON header and the
// engine's object headers both declare eng::Json, so no unit may include both.
int CurrentStarterPackIndex();

}  // namespace quarn::detail
