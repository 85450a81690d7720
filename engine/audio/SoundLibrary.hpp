#pragma once
#include <string>
#include <vector>

#include "engine/audio/SynthScore.hpp"

namespace eng {

class SoundBank;
class SoundCache;

struct SoundLoadStats {
  int rendered = 0;  // synthesised now (and stored in the cache when it is on)
  int cached = 0;    // read back from the cache
  int lengths = 0;   // registered as silence of the right length (no sound output)
};

// Puts rendered scores into the engine's sound bank under prefix + name. Without `render` only the
// lengths are registered: play heads, "is playing" and every gate that reads them behave exactly as
// with the sound, for runs that have no audio device.
class SoundLibrary {
 public:
  static SoundLoadStats Install(SoundBank& bank, const std::vector<SynthScore>& scores,
                                const std::string& prefix, int sampleRate, const SoundCache& cache,
                                bool render);
};

}  // namespace eng
