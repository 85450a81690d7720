#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.hpp"
#include "engine/audio/SoundVoice.hpp"
#include "engine/object/Component.hpp"

namespace eng {

class Engine;

// The engine's named clips ("sfx:pig_grunt"), registered by code that synthesises them. A name nobody
// registered warns once and plays one second of silence, so play heads and "is playing" behave as for
// a real clip of unknown length.
class SoundBank {
 public:
  static constexpr float UnknownLength = 1.0f;

  explicit SoundBank(Engine& engine);
  static SoundBank& Of(Engine& engine);

  void Register(const std::string& name, std::shared_ptr<const SoundClip> clip);
  // A silent clip of the given length: enough where only the length is known (headless metadata).
  void RegisterLength(const std::string& name, float seconds);
  std::shared_ptr<const SoundClip> Find(const std::string& name) const;  // null when unknown
  std::shared_ptr<const SoundClip> Resolve(const std::string& name);     // never null

 private:
  Engine& engine_;
  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
  std::vector<std::string> warned_;
  std::shared_ptr<const SoundClip> unknown_;
};

// A sound source on an object: one voice of the engine's mixer. Pause() leaves it "not playing" with
// its play head kept, and Play() or UnPause() resumes from there; Play() on a source that is not
// paused starts at 0. Under the listener pause it still answers "playing" while its head stands.
// Heads advance by real time x pitch x the group's pitch, whatever the time scale. Disabling the
// source (or its object) stops it.
class SoundSource : public ComponentOf<SoundSource> {
 public:
  static void Describe(TypeBuilder<SoundSource>& t);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  void PlayOneShot(std::shared_ptr<const SoundClip> clip, float volumeScale = 1.0f);
  bool IsPlaying() const;
  double Time() const;  // seconds into the clip
  void SetTime(double seconds);

  const std::string& ClipName() const { return clip_; }
  void SetClip(const std::string& name);                // by bank name; stops the source
  void SetClip(std::shared_ptr<const SoundClip> clip);  // a clip made in code; stops the source
  const SoundClip* Clip();
  double ClipLength();

  float Volume() const { return volume_; }
  void SetVolume(float volume);  // linear, clamped to [0, 1]
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  const std::string& Group() const { return group_; }
  void SetGroup(const std::string& group);  // a mixer group name; unknown or empty is "Master"
  bool PlayOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool on) { playOnEnable_ = on; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  SoundVoice& Voice();
  void ApplySettings();
  GroupId ResolveGroup();

  std::string clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  std::string group_;
  bool playOnEnable_ = false;

  SoundVoice voice_;
  std::shared_ptr<const SoundClip> codeClip_;
  bool clipBound_ = false;
};

// Registers SoundSource and AudioListener for content loading and makes the engine's sound bank.
void RegisterAudioTypes(Engine& engine);

}  // namespace eng
