#pragma once

namespace eng {

// The phases of one frame, in order.
enum class Phase { Idle, Input, Clocks, Fixed, Frame, Animation, Late, Output };

const char* PhaseName(Phase phase);

}  // namespace eng
