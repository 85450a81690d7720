/*
 * Connects components to mixer voices and keeps the table of named clips they play. A source holds
 * its settings in its own fields and makes a voice only when a call needs one; that step copies
 * the settings over and then binds the clip. Later setters write the field first and pass the
 * value on if a voice exists. Changing the clip only clears a flag, so a name is looked up at the
 * next call that goes through Voice().
 */
#include "engine/audio/SoundSource.hpp"

#include <algorithm>

#include "engine/audio/AudioListener.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"

namespace eng {

// ---------------------------------------------------------------- SoundBank

SoundBank::SoundBank(Engine& engine) : engine_(engine) {}

// The check has to run before the last line, which makes a missing bank. The warning does not
// prevent that: the bank is still made and returned.
SoundBank& SoundBank::Of(Engine& engine) {
  // Making it adds an engine system, which is unsafe from inside another system's run.
  if (!EngineLocal<SoundBank>::Find(engine) && engine.CurrentPhase() != Phase::Idle)
    Log::Warning("Sound bank made during a frame; call RegisterAudioTypes at start-up");
  return EngineLocal<SoundBank>::Of(engine);
}

void SoundBank::Register(const std::string& name, std::shared_ptr<const SoundClip> clip) {
  clips_[name] = std::move(clip);
}

void SoundBank::RegisterLength(const std::string& name, float seconds) {
  Register(name, SoundClip::Silence(seconds, engine_.AudioMixer().SampleRate()));
}

std::shared_ptr<const SoundClip> SoundBank::Find(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

// Unknown names share one silent clip, made at the first miss. A miss is not stored in clips_, so
// a name registered later is found the next time it is resolved.
std::shared_ptr<const SoundClip> SoundBank::Resolve(const std::string& name) {
  if (auto clip = Find(name)) return clip;
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.push_back(name);
    Log::Warning("Sound clip '" + name + "' is not registered; playing silence");
  }
  if (!unknown_) unknown_ = SoundClip::Silence(UnknownLength, engine_.AudioMixer().SampleRate());
  return unknown_;
}

// ---------------------------------------------------------------- SoundSource

void SoundSource::Describe(TypeBuilder<SoundSource>& t) {
  t.Name("SoundSource").Base<Component>();
  t.Field("clip", &SoundSource::clip_);
  t.Field("volume", &SoundSource::volume_);
  t.Field("pitch", &SoundSource::pitch_);
  t.Field("loop", &SoundSource::loop_);
  t.Field("group", &SoundSource::group_);
  t.Field("playOnEnable", &SoundSource::playOnEnable_);
}

// The voice is made on first use: content writes the fields after construction, before any call.
SoundVoice& SoundSource::Voice() {
  if (!voice_.Valid()) {
    voice_ = SoundVoice(Owner().GetEngine().AudioMixer());
    // The flag can still be true from a voice released in OnDestroy(); clearing it gets the clip
    // bound to the new voice too.
    clipBound_ = false;
    ApplySettings();
  }
  if (!clipBound_) {
    // Binding stops the voice and rewinds it, so it happens once per clip change. Without the
    // flag, a call such as SetTime() would cut off the sound already playing.
    clipBound_ = true;
    if (codeClip_)
      voice_.SetClip(codeClip_);
    else
      voice_.SetClip(clip_.empty() ? nullptr : SoundBank::Of(Owner().GetEngine()).Resolve(clip_));
  }
  return voice_;
}

void SoundSource::ApplySettings() {
  voice_.SetVolume(volume_);
  voice_.SetPitch(pitch_);
  voice_.SetLoop(loop_);
  voice_.SetGroup(ResolveGroup());
}

GroupId SoundSource::ResolveGroup() {
  if (group_.empty()) return 0;
  GroupId id = Owner().GetEngine().AudioMixer().FindGroup(NameId(group_));
  if (id >= 0) return id;
  Log::Warning("Mixer group '" + group_ + "' does not exist; using Master", this);
  return 0;
}

void SoundSource::Play() {
  Voice().Play();
}

// Without a voice nothing has been started, so there is nothing to stop and no reason to take a
// mixer slot.
void SoundSource::Stop() {
  if (voice_.Valid()) voice_.Stop();
}

void SoundSource::Pause() {
  if (voice_.Valid()) voice_.Pause();
}

void SoundSource::UnPause() {
  if (voice_.Valid()) voice_.UnPause();
}

void SoundSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  PlayOneShot(SoundBank::Of(Owner().GetEngine()).Resolve(clipName), volumeScale);
}

void SoundSource::PlayOneShot(std::shared_ptr<const SoundClip> clip, float volumeScale) {
  if (clip) Voice().PlayOneShot(std::move(clip), volumeScale);
}

bool SoundSource::IsPlaying() const {
  return voice_.Valid() && voice_.IsPlaying();
}

double SoundSource::Time() const {
  return voice_.Valid() ? voice_.Time() : 0.0;
}

void SoundSource::SetTime(double seconds) {
  Voice().SetTime(seconds);
}

void SoundSource::SetClip(const std::string& name) {
  // Takes effect at once and ends one-shots too, although the new clip is bound only later.
  Stop();
  clip_ = name;
  codeClip_ = nullptr;
  clipBound_ = false;
}

void SoundSource::SetClip(std::shared_ptr<const SoundClip> clip) {
  Stop();
  // clip_ keeps its name, so passing null here returns to the named clip at the next binding.
  codeClip_ = std::move(clip);
  clipBound_ = false;
}

const SoundClip* SoundSource::Clip() {
  return Voice().Clip();
}

double SoundSource::ClipLength() {
  const SoundClip* clip = Clip();
  return clip ? clip->Length() : 0.0;
}

void SoundSource::SetVolume(float volume) {
  // Clamped here as well as in the voice so that Volume() answers the value in use: SetVolume(1.5)
  // leaves 1.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_.Valid()) voice_.SetVolume(volume_);
}

void SoundSource::SetPitch(float pitch) {
  pitch_ = std::max(pitch, 0.0f);
  if (voice_.Valid()) voice_.SetPitch(pitch_);
}

void SoundSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_.Valid()) voice_.SetLoop(loop_);
}

void SoundSource::SetGroup(const std::string& group) {
  group_ = group;
  if (voice_.Valid()) voice_.SetGroup(ResolveGroup());
}

void SoundSource::OnEnable() {
  if (playOnEnable_) Play();
}

void SoundSource::OnDisable() {
  Stop();
}

void SoundSource::OnDestroy() {
  voice_ = SoundVoice();  // frees the mixer slot now, while the mixer surely lives
}

void RegisterAudioTypes(Engine& engine) {
  engine.RegisterType(TypeOf<SoundSource>());
  engine.RegisterType(TypeOf<AudioListener>());
  SoundBank::Of(engine);  // made at start-up, outside the engine's system loop
}

}  // namespace eng
