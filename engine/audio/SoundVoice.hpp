#pragma once
#include <memory>

#include "engine/audio/Mixer.hpp"

namespace eng {

// One sound source's voice in a mixer: what a `SoundSource` component wraps. Owns its slot and
// frees it on destruction; the mixer must outlive it.
//
// Play state follows the engine's rules: after Pause() the voice answers "not playing" and keeps
// its play head; Play() or UnPause() then resumes from there, while Play() on any other voice
// starts at 0. Under the listener pause a playing voice still answers "playing" and its head stands.
class SoundVoice {
 public:
  SoundVoice() = default;
  explicit SoundVoice(Mixer& mixer);
  ~SoundVoice();
  SoundVoice(SoundVoice&& other) noexcept;
  SoundVoice& operator=(SoundVoice&& other) noexcept;
  SoundVoice(const SoundVoice&) = delete;
  SoundVoice& operator=(const SoundVoice&) = delete;

  bool Valid() const { return mixer_ && id_.Valid(); }

  void SetClip(std::shared_ptr<const SoundClip> clip);  // stops the voice
  const SoundClip* Clip() const;

  void Play();
  void Stop();  // also ends its one-shots; the head goes back to 0
  void Pause();
  void UnPause();
  // Plays `clip` once on top of whatever the voice plays, with the voice's volume, pitch, group
  // and pause. While it sounds the voice answers "playing".
  void PlayOneShot(std::shared_ptr<const SoundClip> clip, float volumeScale = 1.0f);

  bool IsPlaying() const;
  bool IsPaused() const;
  double Time() const;  // play head in seconds of the clip
  void SetTime(double seconds);

  float Volume() const;
  void SetVolume(float volume);  // linear, clamped to [0, 1]
  float Pitch() const;
  void SetPitch(float pitch);  // clamped to >= 0
  bool Loop() const;
  void SetLoop(bool loop);
  GroupId Group() const;
  void SetGroup(GroupId group);

 private:
  Mixer::Voice* Data() const;

  Mixer* mixer_ = nullptr;
  VoiceId id_;
};

}  // namespace eng
