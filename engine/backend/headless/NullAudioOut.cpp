/*
 * Moves the mixer's play heads by real time without rendering samples.
 */
#include "engine/backend/headless/NullAudioOut.hpp"

#include "engine/audio/Mixer.hpp"

namespace eng {

void NullAudioOut::Output(Mixer& mixer, double realDt) {
  mixer.Advance(realDt);
}

}  // namespace eng
