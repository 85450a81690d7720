/*
 * Saves a clip as a fixed header followed by its raw float samples, and reads it back only if the
 * header and the file size agree. Load answers null for a file it can't use, so the caller can
 * treat a bad file like a missing one. Store writes beside the target and then renames, which
 * keeps an unfinished write off the final name.
 */
#include "engine/audio/SoundCache.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Log.hpp"

namespace eng {

namespace {

constexpr char Magic[4] = {'Q', 'S', 'N', 'D'};
constexpr uint32_t FormatVersion = 1;

// Written and read as raw memory, so the file follows this layout and the machine's byte order; a
// changed field needs a new FormatVersion.
struct Header {
  char magic[4];
  uint32_t version;
  uint32_t sampleRate;
  uint32_t channels;
  int64_t frames;
};

}  // namespace

SoundCache::SoundCache(std::string folder) : folder_(std::move(folder)) {}

std::string SoundCache::PathOf(uint64_t hash) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(hash));
  return (std::filesystem::path(folder_) / name).string();
}

std::shared_ptr<const SoundClip> SoundCache::Load(uint64_t hash) const {
  if (!Enabled()) return nullptr;
  const std::string path = PathOf(hash);
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
  if (std::memcmp(h.magic, Magic, 4) != 0 || h.version != FormatVersion ||
      (h.channels != 1 && h.channels != 2) || h.sampleRate == 0 || h.sampleRate > 192000 || h.frames < 0 ||
      h.frames > MaxFrames)
    return nullptr;
  std::error_code ec;
  // The bounds above come first, so a broken count can't overflow this or ask for a huge buffer.
  // 100 stereo frames need the header plus 800 bytes.
  const auto expected = sizeof h + uint64_t(h.frames) * h.channels * sizeof(float);
  if (std::filesystem::file_size(path, ec) != expected || ec) return nullptr;
  std::vector<float> samples(size_t(h.frames) * h.channels);
  if (!in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(float))))
    return nullptr;
  return std::make_shared<SoundClip>(std::move(samples), int(h.channels), int(h.sampleRate));
}

bool SoundCache::Store(uint64_t hash, const SoundClip& clip) const {
  // A length-only silence has no samples to keep.
  if (!Enabled() || clip.Samples().size() != size_t(clip.Frames()) * size_t(clip.Channels())) return false;
  std::error_code ec;
  // A failure here shows up as a stream that won't open, so the check after writing catches it.
  std::filesystem::create_directories(folder_, ec);
  const std::string path = PathOf(hash);
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    Header h{};
    std::memcpy(h.magic, Magic, 4);
    h.version = FormatVersion;
    h.sampleRate = uint32_t(clip.SampleRate());
    h.channels = uint32_t(clip.Channels());
    h.frames = clip.Frames();
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(clip.Samples().data()),
              std::streamsize(clip.Samples().size() * sizeof(float)));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      Log::Warning("Sound cache could not be written: " + path);
      return false;
    }
  }
  // The stream is closed by the end of its scope before the file is moved.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Log::Warning("Sound cache could not be written: " + path);
    return false;
  }
  return true;
}

std::string SoundCache::UserFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // A relative path is skipped and falls through to HOME.
  if (xdg && *xdg == '/') return (std::filesystem::path(xdg) / "quarn" / "sounds").string();
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return (std::filesystem::path(home) / ".cache" / "quarn" / "sounds").string();
  return {};
}

}  // namespace eng
