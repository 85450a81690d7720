/*
 * Measures mono samples: each passes through a shelf and a high-pass filter and is squared into a
 * power, and the powers are averaged over a sliding window. The loudest window's mean becomes a
 * LUFS figure. Peak is separate and reads the unfiltered samples.
 */
#include "engine/audio/Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Second-order filter with its coefficients already divided by a0; z1 and z2 carry state between
// samples, so each signal needs a fresh one, fed in order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double Step(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages (a high shelf for the head's effect, a high pass) at any rate.
Biquad Shelf(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double Lufs(double meanSquare) {
  // The floor keeps log10 away from zero; a mean square of 0.01 gives -20.691.
  return meanSquare <= 1e-12 ? -120.0 : -0.691 + 10.0 * std::log10(meanSquare);
}

}  // namespace

double Loudness::ShortTermMax(const std::vector<float>& samples, int sampleRate) {
  if (samples.empty() || sampleRate <= 0) return -120.0;
  Biquad shelf = Shelf(sampleRate), hp = HighPass(sampleRate);
  std::vector<double> power(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const double y = hp.Step(shelf.Step(samples[i]));
    power[i] = y * y;
  }
  const auto window = size_t(WindowSeconds * sampleRate);
  if (power.size() <= window) {
    double sum = 0;
    for (double p : power) sum += p;
    return Lufs(sum / double(power.size()));
  }
  const auto hop = size_t(0.1 * sampleRate);
  double sum = 0;
  for (size_t i = 0; i < window; ++i) sum += power[i];
  double best = sum;
  // The sum slides by adding the hop that enters and taking off the one that leaves. At 48000 Hz
  // the window is 144000 samples and the hop 4800; a tail shorter than a hop isn't measured.
  for (size_t start = 0; start + window + hop <= power.size(); start += hop) {
    for (size_t i = 0; i < hop; ++i) sum += power[start + window + i] - power[start + i];
    best = std::max(best, sum);
  }
  return Lufs(best / double(window));
}

float Loudness::Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace eng
