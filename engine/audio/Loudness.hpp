#pragma once
#include <vector>

namespace eng {

// Loudness of mono PCM in LUFS: K-weighted mean power, taken as the loudest 3 s window (short-term
// loudness, 0.1 s hop); a clip shorter than the window is measured whole. Silence answers -120.
class Loudness {
 public:
  static constexpr double WindowSeconds = 3.0;
  static double ShortTermMax(const std::vector<float>& samples, int sampleRate);
  static float Peak(const std::vector<float>& samples);
};

}  // namespace eng
