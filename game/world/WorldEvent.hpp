#pragma once

namespace quarn {

// The tower variant in force.
enum class WorldEvent : int { Default = 0, Halloween = 1 };

}  // namespace quarn
