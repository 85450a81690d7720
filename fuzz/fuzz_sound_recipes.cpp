// Sound recipes are content from disk: the readers must survive any JSON, and whatever they accept
// must render without faults. The sound cache is read back from disk too, so its loader is fed the
// same bytes as a cache file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SoundCache.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/audio/SynthRecipes.hpp"
#include "engine/base/Json.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quarn_fuzz_sound_cache";
  std::filesystem::create_directories(folder);
  const eng::SoundCache cache(folder.string());
  {
    std::ofstream(cache.PathOf(1), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  (void)cache.Load(1);
  const std::optional<eng::Json> j = fuzz::JsonInput(data, size);
  if (!j) return 0;
  constexpr int Rate = 8000;  // a low rate keeps each input quick and reaches every path
  std::vector<std::string> errors;
  std::vector<eng::SynthScore> scores = eng::SynthRecipes::ReadEffects(*j, Rate, errors);
  for (eng::SynthScore& s : eng::SynthRecipes::ReadMusic(*j, Rate, errors)) scores.push_back(std::move(s));
  const eng::Synth synth(Rate);
  for (const eng::SynthScore& s : scores)
    if (s.length <= 2.0 && s.notes.size() <= 64) (void)synth.Render(s);
  return 0;
}
