// Renders the sound recipes of a content folder to 16-bit WAV files, for listening to them.
//   quarn_render_sounds CONTENT_DIR OUT_DIR [NAME...]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Synth.hpp"
#include "engine/audio/SynthRecipes.hpp"
#include "engine/base/Json.hpp"

namespace {

// Bytes go out in the host's memory order, while WAV fields are little-endian, so the output
// relies on a little-endian machine.
void Put32(std::ofstream& o, uint32_t v) {
  o.write(reinterpret_cast<const char*>(&v), 4);
}
void Put16(std::ofstream& o, uint16_t v) {
  o.write(reinterpret_cast<const char*>(&v), 2);
}

bool WriteWav(const std::string& path, const eng::SoundClip& clip) {
  std::ofstream o(path, std::ios::binary);
  const auto bytes = uint32_t(clip.Samples().size() * 2);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36. With 48000 samples, bytes is 96000 and this field 96036.
  Put32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  Put32(o, 16);
  Put16(o, 1);
  Put16(o, uint16_t(clip.Channels()));
  Put32(o, uint32_t(clip.SampleRate()));
  Put32(o, uint32_t(clip.SampleRate() * clip.Channels() * 2));
  Put16(o, uint16_t(clip.Channels() * 2));
  Put16(o, 16);
  o.write("data", 4);
  Put32(o, bytes);
  // Clamping comes before scaling so that loud samples don't wrap around in 16 bits: 1.5 becomes
  // 32767, and -1.0 becomes -32767.
  for (float s : clip.Samples()) Put16(o, uint16_t(int16_t(std::max(-1.0f, std::min(1.0f, s)) * 32767.0f)));
  // A failed open sticks in the stream state, so the writes above do nothing and this returns
  // false.
  return bool(o);
}

bool Wanted(const std::string& name, int argc, char** argv) {
  // With no names after the two folders, every sound is wanted.
  if (argc <= 3) return true;
  for (int i = 3; i < argc; ++i)
    if (name == argv[i]) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s CONTENT_DIR OUT_DIR [NAME...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path content = argv[1], out = argv[2];
  std::filesystem::create_directories(out);
  int failures = 0;
  struct File {
    const char* path;
    int rate;
    bool music;
  };
  // The rate goes to both the recipe reader and the synth, which keeps the two in step.
  for (const File f : {File{"audio/sfx.json", 48000, false}, File{"audio/music.json", 32000, true}}) {
    std::ifstream in(content / f.path);
    if (!in) {
      std::fprintf(stderr, "%s: cannot be read\n", f.path);
      ++failures;
      continue;
    }
    const eng::Json doc = eng::Json::parse(in, nullptr, false);
    std::vector<std::string> errors;
    const auto scores = f.music ? eng::SynthRecipes::ReadMusic(doc, f.rate, errors)
                                : eng::SynthRecipes::ReadEffects(doc, f.rate, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s: %s\n", f.path, e.c_str());
    // Recipe errors count towards the exit code, but the scores that were returned are still
    // rendered.
    failures += int(errors.size());
    const eng::Synth synth(f.rate);
    for (const eng::SynthScore& s : scores) {
      if (!Wanted(s.name, argc, argv)) continue;
      const std::string path = (out / (s.name + ".wav")).string();
      if (!WriteWav(path, *synth.Render(s))) ++failures;
      std::printf("%s\n", path.c_str());
    }
  }
  return failures == 0 ? 0 : 1;
}
