#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.hpp"
#include "engine/audio/SynthScore.hpp"

namespace eng {

// Renders a score to mono PCM: every note through its patch, a feedback delay over the mix, the
// ring-out of a loop folded back onto its start, then one gain that brings the clip to its loudness
// without peaking above its ceiling. The same score renders the same samples every time.
class Synth {
 public:
  explicit Synth(int sampleRate) : rate_(sampleRate) {}

  int SampleRate() const { return rate_; }
  int64_t FrameCount(const SynthScore& score) const;
  std::shared_ptr<const SoundClip> Render(const SynthScore& score) const;
  // The mix before normalisation (tests and tools look at it).
  std::vector<float> RenderRaw(const SynthScore& score) const;

 private:
  void RenderNote(const SynthScore& score, const SynthNote& note, std::vector<float>& out,
                  uint32_t seed) const;
  void ApplyDelay(const SynthDelay& delay, std::vector<float>& out) const;
  static void Fold(std::vector<float>& out, int64_t frames);
  void Normalise(const SynthScore& score, std::vector<float>& out) const;

  int rate_;
};

}  // namespace eng
