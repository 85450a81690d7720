/*
 * Turns the two recipe files into clips in the engine's sound bank. Load makes sure the mixer
 * groups exist, has Read parse both files, logs the problems Read collected, then installs effects
 * and music and returns their combined statistics. A reported problem does not stop the load: the
 * recipes that Read returned are still installed.
 */
#include "game/core/GameSounds.hpp"

#include "engine/assets/AssetDb.hpp"
#include "engine/audio/SoundCache.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/audio/SynthRecipes.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"

namespace quarn {

GameSounds::Recipes GameSounds::Read(eng::AssetDb& assets, int effectsRate) {
  Recipes r;
  auto read = [&](const char* file, auto parse, std::vector<eng::SynthScore>& out, int rate) {
    const eng::Json* doc = assets.Data(file);
    if (!doc) {
      // The output list stays empty, so a missing file costs its own sounds and not the other
      // file's.
      r.problems.emplace_back(file, "the sound recipes are missing or not JSON");
      return;
    }
    std::vector<std::string> errors;
    out = parse(*doc, rate, errors);
    for (std::string& e : errors) r.problems.emplace_back(file, std::move(e));
  };
  read(EffectsFile, &eng::SynthRecipes::ReadEffects, r.effects, effectsRate);
  read(MusicFile, &eng::SynthRecipes::ReadMusic, r.music, MusicRate);
  return r;
}

void GameSounds::AddMixerGroups(eng::Mixer& mixer) {
  for (const char* name : {"Music", "UISfx", "World"})
    if (mixer.FindGroup(name) < 0) mixer.AddGroup(name);
  // Comes after the loop because World must already exist to be its parent.
  if (mixer.FindGroup("DuckSlowMo") < 0) mixer.AddGroup("DuckSlowMo", mixer.FindGroup("World"));
}

eng::SoundLoadStats GameSounds::Load(eng::Engine& engine, bool render, const std::string& cacheFolder) {
  AddMixerGroups(engine.AudioMixer());
  const int rate = engine.AudioMixer().SampleRate();
  Recipes recipes = Read(engine.Assets(), rate);
  for (const auto& [file, text] : recipes.problems)
    eng::Log::Error("Sound recipe problem in " + file + ": " + text);
  eng::SoundBank& bank = eng::SoundBank::Of(engine);
  // Without rendering, the caller's cache folder is not used.
  const eng::SoundCache cache(render ? cacheFolder : std::string());
  eng::SoundLoadStats a =
      eng::SoundLibrary::Install(bank, recipes.effects, EffectPrefix, rate, cache, render);
  const eng::SoundLoadStats b =
      eng::SoundLibrary::Install(bank, recipes.music, MusicPrefix, MusicRate, cache, render);
  a.rendered += b.rendered;
  a.cached += b.cached;
  a.lengths += b.lengths;
  return a;
}

}  // namespace quarn
