/*
 * Turns calls on a handle into changes to one mixer slot, whose state decides what sounds. The
 * handle owns the slot: moving from it leaves it empty, and destroying it gives the slot back.
 * Pause is a flag beside the playing flag, so resuming touches neither the head nor the clip.
 */
#include "engine/audio/SoundVoice.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace eng {

SoundVoice::SoundVoice(Mixer& mixer) : mixer_(&mixer), id_(mixer.CreateVoice()) {}

SoundVoice::~SoundVoice() {
  if (Valid()) mixer_->DestroyVoice(id_);
}

SoundVoice::SoundVoice(SoundVoice&& other) noexcept
    : mixer_(std::exchange(other.mixer_, nullptr)), id_(std::exchange(other.id_, VoiceId{})) {}

SoundVoice& SoundVoice::operator=(SoundVoice&& other) noexcept {
  if (this != &other) {
    // The slot held so far is freed before the other one is taken over; the self-check keeps a
    // voice from freeing its own.
    if (Valid()) mixer_->DestroyVoice(id_);
    mixer_ = std::exchange(other.mixer_, nullptr);
    id_ = std::exchange(other.id_, VoiceId{});
  }
  return *this;
}

// An empty handle is a programming error: every call below needs a slot.
Mixer::Voice* SoundVoice::Data() const {
  Mixer::Voice* v = mixer_ ? mixer_->Find(id_) : nullptr;
  if (!v) throw std::logic_error("SoundVoice: no voice");
  return v;
}

void SoundVoice::SetClip(std::shared_ptr<const SoundClip> clip) {
  // The head counts frames of the old clip, so it must return to 0 before the new one goes in.
  Stop();
  Data()->clip = std::move(clip);
}

const SoundClip* SoundVoice::Clip() const {
  return Data()->clip.get();
}

void SoundVoice::Play() {
  Mixer::Voice* v = Data();
  // If only one-shots were paused, this call resumes them and does not start the clip; a second
  // Play() does.
  if (v->paused) {
    v->paused = false;
    return;
  }
  if (!v->clip || v->clip->Frames() == 0) return;
  v->head = 0.0;
  v->playing = true;
}

void SoundVoice::Stop() {
  Mixer::Voice* v = Data();
  v->playing = false;
  v->paused = false;
  v->head = 0.0;
  mixer_->StopOneShotsOf(id_.slot);
}

void SoundVoice::Pause() {
  Mixer::Voice* v = Data();
  // An idle voice is left alone: a pause flag set here would make the next Play() merely clear it
  // instead of starting the clip.
  if (v->playing || mixer_->HasOneShots(id_.slot)) v->paused = true;
}

void SoundVoice::UnPause() {
  Data()->paused = false;
}

void SoundVoice::PlayOneShot(std::shared_ptr<const SoundClip> clip, float volumeScale) {
  // Called only for its check, so an empty handle throws before mixer_ is used.
  Data();
  mixer_->StartOneShot(id_.slot, std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f));
}

bool SoundVoice::IsPlaying() const {
  const Mixer::Voice* v = Data();
  return !v->paused && (v->playing || mixer_->HasOneShots(id_.slot));
}

bool SoundVoice::IsPaused() const {
  return Data()->paused;
}

double SoundVoice::Time() const {
  const Mixer::Voice* v = Data();
  return v->clip ? v->head / v->clip->SampleRate() : 0.0;
}

void SoundVoice::SetTime(double seconds) {
  Mixer::Voice* v = Data();
  if (!v->clip) return;
  // Keeps the head just short of the end, on a real frame: 2 s into a clip of 48000 frames at
  // 48000 Hz becomes 47999.999999.
  v->head = std::clamp(seconds * v->clip->SampleRate(), 0.0, std::max(0.0, double(v->clip->Frames()) - 1e-6));
}

float SoundVoice::Volume() const {
  return Data()->volume;
}
void SoundVoice::SetVolume(float volume) {
  Data()->volume = std::clamp(volume, 0.0f, 1.0f);
}
float SoundVoice::Pitch() const {
  return Data()->pitch;
}
void SoundVoice::SetPitch(float pitch) {
  Data()->pitch = std::max(0.0f, pitch);
}
bool SoundVoice::Loop() const {
  return Data()->loop;
}
void SoundVoice::SetLoop(bool loop) {
  Data()->loop = loop;
}
GroupId SoundVoice::Group() const {
  return Data()->group;
}

void SoundVoice::SetGroup(GroupId group) {
  if (group < 0 || group >= mixer_->GroupCount())
    throw std::out_of_range("SoundVoice::SetGroup: no such group");
  Data()->group = group;
}

}  // namespace eng
