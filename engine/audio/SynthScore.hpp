#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class SynthWave { Square, Triangle, Saw, Noise, Sine };

// How one instrument sounds: an oscillator with a pitch sweep and vibrato, an ADSR envelope and a
// two-pole low-pass whose cutoff may sweep too.
struct SynthPatch {
  SynthWave wave = SynthWave::Square;
  float duty = 0.5f;       // square only: fraction of the period spent high
  float freq = 440.0f;     // the pitch a note without its own plays at (effects, drums)
  float attack = 0.005f;   // seconds
  float decay = 0.05f;     // seconds
  float sustain = 0.7f;    // level held while the gate is open
  float release = 0.05f;   // seconds after the gate closes
  float sweep = 1.0f;      // frequency ratio reached at the end of the sweep (0.5: one octave down)
  float sweepTime = 0.0f;  // seconds; 0: the sweep spans the gate
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
  float vibratoDelay = 0.0f;  // seconds before the vibrato sets in
  float lowpassHz = 0.0f;     // 0: open
  float lowpassEndHz = 0.0f;  // 0: the cutoff stays put
  float gain = 1.0f;
};

// One note of a score: which patch, when, how long the gate stays open and at what pitch.
struct SynthNote {
  int patch = 0;
  double start = 0;
  double gate = 0.1;
  float freq = 440.0f;
  float velocity = 1.0f;
};

struct SynthDelay {
  float time = 0.0f;      // seconds; 0: no delay
  float feedback = 0.0f;  // [0, 0.9]
  float mix = 0.0f;       // [0, 1]
};

// Everything a clip or a loop is rendered from. Effects and music recipes both compile to this.
struct SynthScore {
  std::string name;
  std::vector<SynthPatch> patches;
  std::vector<SynthNote> notes;
  double length = 0;  // seconds of the clip
  bool loop = false;  // a loop folds the sound that rings past its end back onto its start
  SynthDelay delay;
  float loudnessLufs = -16.0f;  // short-term loudness the clip is normalised to
  float peak = 0.9f;            // the normalised clip never peaks above this
  uint32_t seed = 1;            // of the noise oscillators
  uint64_t hash = 0;            // of the recipe text, the sample rate and the synthesiser's version
};

}  // namespace eng
