#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundLibrary.hpp"
#include "engine/audio/SynthScore.hpp"

namespace eng {
class AssetDb;
class Engine;
class Mixer;
}  // namespace eng

namespace quarn {

// The game's sounds: every effect of "audio/sfx.json" (bank names "sfx:" + name) and every song of
// "audio/music.json" ("music:" + name), synthesised when content loads, or read back from the sound
// cache. Effects are rendered at the mixer's rate, music at a lower one (the mixer resamples).
class GameSounds {
 public:
  static constexpr const char* EffectsFile = "audio/sfx.json";
  static constexpr const char* MusicFile = "audio/music.json";
  static constexpr const char* EffectPrefix = "sfx:";
  static constexpr const char* MusicPrefix = "music:";
  static constexpr int MusicRate = 32000;

  struct Recipes {
    std::vector<eng::SynthScore> effects;
    std::vector<eng::SynthScore> music;
    std::vector<std::pair<std::string, std::string>> problems;  // file, text
  };
  static Recipes Read(eng::AssetDb& assets, int effectsRate);

  // With `render` false only the clips' lengths are registered (no audio output). Recipe problems
  // are logged as errors, once each.
  // The mixer groups every game sound plays through: "Music", "UISfx", "World" and "DuckSlowMo" under it.
  static void AddMixerGroups(eng::Mixer& mixer);

  static eng::SoundLoadStats Load(eng::Engine& engine, bool render, const std::string& cacheFolder);
};

}  // namespace quarn
