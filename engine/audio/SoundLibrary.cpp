/*
 * Registers a clip for each score under the prefix plus its name: a silence of the score's length
 * when not rendering, else the cached clip or a fresh render.
 */
#include "engine/audio/SoundLibrary.hpp"

#include "engine/audio/SoundCache.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/audio/Synth.hpp"

namespace eng {

SoundLoadStats SoundLibrary::Install(SoundBank& bank, const std::vector<SynthScore>& scores,
                                     const std::string& prefix, int sampleRate, const SoundCache& cache,
                                     bool render) {
  SoundLoadStats stats;
  const Synth synth(sampleRate);
  for (const SynthScore& score : scores) {
    const std::string name = prefix + score.name;
    if (!render) {
      bank.Register(name, SoundClip::SilenceFrames(synth.FrameCount(score), sampleRate));
      ++stats.lengths;
      continue;
    }
    auto clip = cache.Load(score.hash);
    // A cached clip with another rate or length is rendered again and stored under the same hash.
    if (clip && clip->SampleRate() == sampleRate && clip->Frames() == synth.FrameCount(score)) {
      ++stats.cached;
    } else {
      clip = synth.Render(score);
      // The result is ignored: a failed write only costs another render next time.
      cache.Store(score.hash, *clip);
      ++stats.rendered;
    }
    bank.Register(name, std::move(clip));
  }
  return stats;
}

}  // namespace eng
