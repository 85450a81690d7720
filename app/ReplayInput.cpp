/*
 * Appends one recorded frame's events per poll and steps on, so NextDelta() must be read before
 * it.
 */
#include "app/ReplayInput.hpp"

namespace quarn {

void ReplayInput::Poll(std::vector<eng::InputEvent>& out) {
  if (Done()) return;
  const std::vector<eng::InputEvent>& events = recording_.frames[next_++].events;
  out.insert(out.end(), events.begin(), events.end());
}

}  // namespace quarn
