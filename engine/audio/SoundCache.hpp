#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/SoundClip.hpp"

namespace eng {

// Rendered clips on disk, one file per recipe hash ("<16 hex digits>.pcm"), so a start with a warm
// cache skips synthesis. A file that is short, too big or of another format is ignored (and then
// rewritten); writes go to a temporary file renamed into place. An empty folder disables the cache.
class SoundCache {
 public:
  static constexpr int64_t MaxFrames = int64_t(48000) * 120;

  explicit SoundCache(std::string folder);

  bool Enabled() const { return !folder_.empty(); }
  std::shared_ptr<const SoundClip> Load(uint64_t hash) const;
  bool Store(uint64_t hash, const SoundClip& clip) const;
  std::string PathOf(uint64_t hash) const;

  // "$XDG_CACHE_HOME/quarn/sounds", else "$HOME/.cache/quarn/sounds"; empty when neither is set.
  static std::string UserFolder();

 private:
  std::string folder_;
};

}  // namespace eng
