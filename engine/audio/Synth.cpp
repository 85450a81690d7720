/*
 * Turns a score into samples by adding every note into one float buffer and then processing that
 * buffer as a whole. Render calls RenderRaw, which sizes the buffer, renders the notes, runs the
 * delay and either folds a loop's overhang or fades a one-shot's end. Normalise comes last because
 * it measures the finished mix. Noise depends only on the score's seed, so results repeat.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Loudness.hpp"

namespace eng {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr int FilterBlock = 32;       // frames between cutoff updates of a sweeping low-pass
constexpr double EndFade = 0.004;     // seconds faded out at the end of a one-shot, against a click
constexpr double MaxDelayTail = 4.0;  // seconds of echo kept past a loop's end

// Band-limited step correction for the naive square and saw (polyBLEP).
double Blep(double t, double dt) {
  // Just after the jump the correction starts at -1 and shrinks to 0 within one step; added to the
  // square's +1 at phase 0 it gives 0, the middle of the jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

uint32_t XorShift(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

double Envelope(const SynthPatch& p, double t, double gate) {
  auto held = [&p](double u) {
    if (u < p.attack) return u / p.attack;
    u -= p.attack;
    if (u < p.decay) return 1.0 - (1.0 - p.sustain) * (u / p.decay);
    return double(p.sustain);
  };
  if (t < gate) return held(t);
  if (p.release <= 0) return 0.0;
  const double r = (t - gate) / p.release;
  // Release falls from the level reached when the gate closes, not from sustain: a 0.1 s attack
  // cut off at 0.05 s fades from 0.5.
  return r >= 1.0 ? 0.0 : held(gate) * (1.0 - r);
}

// Two one-pole stages: a gentle 12 dB per octave, enough to soften a square into a flute.
class LowPass {
 public:
  LowPass(const SynthPatch& p, double length, int rate)
      : from_(p.lowpassHz),
        to_(p.lowpassEndHz > 0 ? p.lowpassEndHz : p.lowpassHz),
        length_(length),
        rate_(rate) {}
  bool Open() const { return from_ <= 0; }
  void Update(double t) {
    const double x = length_ > 0 ? std::min(1.0, t / length_) : 0.0;
    // The cutoff moves by equal ratios: from 1000 to 4000 Hz it is at 2000 Hz halfway. This
    // divides by from_, so Update must not run while Open() is true.
    const double cutoff = from_ * std::pow(to_ / from_, x);
    alpha_ = 1.0 - std::exp(-TwoPi * std::min(cutoff, rate_ * 0.45) / rate_);
  }
  double Step(double x) {
    a_ += alpha_ * (x - a_);
    b_ += alpha_ * (a_ - b_);
    return b_;
  }

 private:
  double from_, to_, length_;
  int rate_;
  double alpha_ = 1.0, a_ = 0, b_ = 0;
};

}  // namespace

int64_t Synth::FrameCount(const SynthScore& score) const {
  return int64_t(std::llround(score.length * rate_));
}

void Synth::RenderNote(const SynthScore& score, const SynthNote& note, std::vector<float>& out,
                       uint32_t seed) const {
  const SynthPatch& p = score.patches[size_t(note.patch)];
  const auto first = int64_t(std::llround(note.start * rate_));
  const double total = note.gate + p.release;
  // Whatever would run past the buffer is cut here; a note starting beyond it gets a count of zero
  // or less and adds nothing.
  const auto frames = std::min(int64_t(std::ceil(total * rate_)), int64_t(out.size()) - first);
  const double sweepTime = p.sweepTime > 0 ? p.sweepTime : note.gate;
  const double logSweep = std::log(double(p.sweep));
  LowPass filter(p, total, rate_);
  const double amp = double(p.gain) * note.velocity;
  double phase = 0, noise = 0;
  uint32_t rng = seed;
  for (int64_t i = 0; i < frames; ++i) {
    const double t = double(i) / rate_;
    double f =
        logSweep == 0.0 ? double(note.freq) : note.freq * std::exp(logSweep * std::min(1.0, t / sweepTime));
    if (p.vibratoSemitones > 0 && t > p.vibratoDelay)
      f *= std::exp2(p.vibratoSemitones * std::sin(TwoPi * p.vibratoHz * (t - p.vibratoDelay)) / 12.0);
    const double dt = std::min(0.5, f / rate_);
    double v = 0;
    switch (p.wave) {
      case SynthWave::Square: {
        v = phase < p.duty ? 1.0 : -1.0;
        v += Blep(phase, dt);
        v -= Blep(std::fmod(phase + 1.0 - p.duty, 1.0), dt);
        break;
      }
      case SynthWave::Saw:
        v = 2.0 * phase - 1.0 - Blep(phase, dt);
        break;
      case SynthWave::Triangle:
        v = 4.0 * std::fabs(phase - 0.5) - 1.0;
        break;
      case SynthWave::Sine:
        v = std::sin(TwoPi * phase);
        break;
      case SynthWave::Noise: {
        // Noise holds one random value per oscillator period, so the pitch sets how coarse it is.
        if (i == 0 || phase + dt >= 1.0 || f * 2.0 >= rate_)
          noise = double(XorShift(rng)) / 2147483648.0 - 1.0;
        v = noise;
        break;
      }
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    if (!filter.Open()) {
      if (i % FilterBlock == 0) filter.Update(t);
      v = filter.Step(v);
    }
    out[size_t(first + i)] += float(v * Envelope(p, t, note.gate) * amp);
  }
}

void Synth::ApplyDelay(const SynthDelay& delay, std::vector<float>& out) const {
  const auto lag = size_t(std::llround(double(delay.time) * rate_));
  if (lag == 0 || delay.mix <= 0 || lag >= out.size()) return;
  std::vector<float> line(lag, 0.0f);  // what comes back out of the delay
  size_t pos = 0;
  for (float& s : out) {
    const float echo = line[pos];
    // The line takes the dry sample before the echo is mixed in, so mix does not change how
    // repeats decay: with feedback 0.5 and mix 0.4 an impulse of 1 returns as 0.4, then 0.2.
    line[pos] = s + echo * delay.feedback;
    s += echo * delay.mix;
    pos = pos + 1 == lag ? 0 : pos + 1;
  }
}

void Synth::Fold(std::vector<float>& out, int64_t frames) {
  if (frames <= 0) return;
  // A tail longer than the loop wraps more than once: with 1000 frames, sample 2300 lands on 300.
  for (size_t i = size_t(frames); i < out.size(); ++i) out[i % size_t(frames)] += out[i];
  out.resize(size_t(frames));
}

void Synth::Normalise(const SynthScore& score, std::vector<float>& out) const {
  const float peak = Loudness::Peak(out);
  if (peak <= 0) return;
  const double lufs = Loudness::ShortTermMax(out, rate_);
  double gain = std::pow(10.0, (score.loudnessLufs - lufs) / 20.0);
  // The ceiling wins over loudness: a mix peaking at 0.6 under a ceiling of 0.9 gets a gain of at
  // most 1.5, even if it stays quieter than asked.
  gain = std::min(gain, double(score.peak) / peak);
  for (float& s : out) s = float(s * gain);
}

std::vector<float> Synth::RenderRaw(const SynthScore& score) const {
  const int64_t frames = FrameCount(score);
  size_t size = size_t(frames);
  if (score.loop) {
    double end = score.length;
    for (const SynthNote& n : score.notes)
      end = std::max(end, n.start + n.gate + score.patches[size_t(n.patch)].release);
    if (score.delay.time > 0 && score.delay.mix > 0) {
      const double fb = std::max(0.01, double(score.delay.feedback));
      // Time until the echoes fall to a thousandth: feedback 0.5 takes about 10 repeats, so a 0.25
      // s delay needs about 2.5 s.
      end += std::min(MaxDelayTail, score.delay.time * std::log(0.001) / std::log(fb));
    }
    size = size_t(std::ceil(end * rate_)) + 1;
  }
  std::vector<float> out(size, 0.0f);
  uint32_t seed = score.seed;
  for (const SynthNote& n : score.notes) {
    seed = seed * 2654435761u + 1013904223u;
    // The low bit is set because XorShift would stay at 0 forever.
    RenderNote(score, n, out, seed | 1u);
  }
  ApplyDelay(score.delay, out);
  if (score.loop) {
    Fold(out, frames);
  } else {
    const auto fade = std::min(size, size_t(EndFade * rate_));
    for (size_t i = 0; i < fade; ++i) out[size - 1 - i] *= float(i) / float(fade);
  }
  return out;
}

std::shared_ptr<const SoundClip> Synth::Render(const SynthScore& score) const {
  std::vector<float> out = RenderRaw(score);
  Normalise(score, out);
  return std::make_shared<SoundClip>(std::move(out), 1, rate_);
}

}  // namespace eng
