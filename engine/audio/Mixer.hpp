#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.hpp"
#include "engine/base/NameId.hpp"

namespace eng {

using GroupId = int;  // index into the mixer's groups; 0 is "Master"

struct VoiceId {
  uint32_t slot = 0;
  uint32_t gen = 0;  // 0: no voice
  bool Valid() const { return gen != 0; }
};

// What an exposed parameter controls on its group.
enum class MixerParam { VolumeDb, Pitch };

// The engine's own float mixer. It owns every voice's play head: heads move by real time x source
// pitch x the group pitches, either without sound (`Advance`, headless or no device) or while
// rendering (`Mix`, the device's feed). Both paths use the same step, so a head always agrees
// with the samples it produced. Main thread only; a device is fed from the main thread too.
class Mixer {
 public:
  static constexpr float SilentDb = -80.0f;

  explicit Mixer(int sampleRate = 48000);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int SampleRate() const { return sampleRate_; }

  // Groups form a chain towards "Master": gains multiply, pitches multiply.
  GroupId AddGroup(NameId name, GroupId parent = 0);
  GroupId FindGroup(NameId name) const;  // -1 when missing
  int GroupCount() const { return int(groups_.size()); }
  void SetGroupVolumeDb(GroupId group, float db);
  float GroupVolumeDb(GroupId group) const;
  void SetGroupPitch(GroupId group, float pitch);
  float GroupPitch(GroupId group) const;
  float EffectiveGain(GroupId group) const;   // product of the chain's linear gains
  float EffectivePitch(GroupId group) const;  // product of the chain's pitches

  // Exposed parameters: names the game registers ("musicVolume", "worldPitch", ...).
  void Expose(NameId name, GroupId group, MixerParam what);
  bool SetFloat(NameId name, float value);
  // False for an unknown name; `value` is then left as it was, so it can carry the caller's default.
  bool GetFloat(NameId name, float& value) const;

  // The listener's global pause: every head freezes, sources still answer "playing".
  void SetListenerPaused(bool paused) { listenerPaused_ = paused; }
  bool ListenerPaused() const { return listenerPaused_; }

  // Moves every playing head by `realDt` seconds without producing sound.
  void Advance(double realDt);
  // Renders `frames` interleaved stereo frames into `out` (overwritten) and moves the heads by
  // exactly the source frames consumed. Allocates nothing.
  void Mix(float* out, int frames);

  static float DbToGain(float db);

  // Voice slots (SoundVoice is the usual way to hold one).
  VoiceId CreateVoice();
  void DestroyVoice(VoiceId id);
  int LiveVoiceCount() const;

 private:
  friend class SoundVoice;

  struct Group {
    NameId name;
    GroupId parent = -1;
    float volumeDb = 0.0f;
    float pitch = 1.0f;
  };
  struct Exposed {
    NameId name;
    GroupId group = 0;
    MixerParam what = MixerParam::VolumeDb;
  };
  struct Voice {
    std::shared_ptr<const SoundClip> clip;
    double head = 0.0;  // in source frames
    float volume = 1.0f;
    float pitch = 1.0f;
    float oneShotScale = 1.0f;
    GroupId group = 0;
    uint32_t gen = 0;
    int owner = -1;  // a one-shot's source slot
    bool alive = false;
    bool playing = false;
    bool paused = false;
    bool loop = false;
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  uint32_t AllocSlot();
  void FreeSlot(uint32_t slot);
  void StartOneShot(uint32_t ownerSlot, std::shared_ptr<const SoundClip> clip, float volumeScale);
  void StopOneShotsOf(uint32_t ownerSlot);
  bool HasOneShots(uint32_t ownerSlot) const;
  bool Runs(const Voice& v) const;  // its head moves now
  double FramesPerSecond(const Voice& v) const;
  void FinishIfDone(uint32_t slot);
  void MixVoice(uint32_t slot, float* out, int frames);

  int sampleRate_;
  bool listenerPaused_ = false;
  std::vector<Group> groups_;
  std::vector<Exposed> exposed_;
  std::vector<Voice> voices_;
  std::vector<uint32_t> freeSlots_;
  uint32_t nextGen_ = 1;
};

}  // namespace eng
