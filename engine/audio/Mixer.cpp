/*
 * Keeps groups and voices in vectors and moves each running voice's head through its clip, either
 * silently in Advance or while summing samples in Mix. Both ask Runs whether a voice moves and
 * FramesPerSecond how fast, and leave the end of a clip to FinishIfDone. Sources are reached by
 * slot and generation; one-shots are voices of their own that name a source slot as owner and read
 * its settings live. Freed slots are reused, so the list grows only when none is free.
 */
#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace eng {

namespace {
// Every sound source in the streamed sections keeps a voice: room for all of them, so a source that
// plays for the first time in a fixed step finds its slot without growing the list.
constexpr size_t ReservedVoices = 1024;
constexpr size_t ReservedGroups = 16;
}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {
  if (sampleRate_ <= 0) throw std::invalid_argument("Mixer: sample rate must be positive");
  groups_.reserve(ReservedGroups);
  voices_.reserve(ReservedVoices);
  freeSlots_.reserve(ReservedVoices);
  // Master sits at index 0 with parent -1, which ends the walk up a group's chain.
  groups_.push_back(Group{NameId("Master"), -1, 0.0f, 1.0f});
}

float Mixer::DbToGain(float db) {
  // -20 dB gives 0.1; at SilentDb or below the gain is exactly 0 rather than a tiny rest.
  return db <= SilentDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

// The parent must already exist, so a parent's index is below its child's and the chain can't form
// a loop.
GroupId Mixer::AddGroup(NameId name, GroupId parent) {
  if (parent < 0 || parent >= GroupCount()) throw std::out_of_range("Mixer::AddGroup: no such parent");
  groups_.push_back(Group{name, parent, 0.0f, 1.0f});
  return GroupId(groups_.size() - 1);
}

GroupId Mixer::FindGroup(NameId name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return GroupId(i);
  return -1;
}

void Mixer::SetGroupVolumeDb(GroupId group, float db) {
  groups_.at(size_t(group)).volumeDb = db;
}
float Mixer::GroupVolumeDb(GroupId group) const {
  return groups_.at(size_t(group)).volumeDb;
}
void Mixer::SetGroupPitch(GroupId group, float pitch) {
  groups_.at(size_t(group)).pitch = std::max(0.0f, pitch);
}
float Mixer::GroupPitch(GroupId group) const {
  return groups_.at(size_t(group)).pitch;
}

float Mixer::EffectiveGain(GroupId group) const {
  float gain = 1.0f;
  for (GroupId g = group; g >= 0; g = groups_.at(size_t(g)).parent)
    gain *= DbToGain(groups_[size_t(g)].volumeDb);
  return gain;
}

float Mixer::EffectivePitch(GroupId group) const {
  float pitch = 1.0f;
  for (GroupId g = group; g >= 0; g = groups_.at(size_t(g)).parent) pitch *= groups_[size_t(g)].pitch;
  return pitch;
}

void Mixer::Expose(NameId name, GroupId group, MixerParam what) {
  if (group < 0 || group >= GroupCount()) throw std::out_of_range("Mixer::Expose: no such group");
  // A name exposed twice keeps one entry, the latest, so SetFloat finds a single target.
  for (auto& e : exposed_)
    if (e.name == name) {
      e = Exposed{name, group, what};
      return;
    }
  exposed_.push_back(Exposed{name, group, what});
}

bool Mixer::SetFloat(NameId name, float value) {
  for (const auto& e : exposed_) {
    if (e.name != name) continue;
    if (e.what == MixerParam::VolumeDb)
      SetGroupVolumeDb(e.group, value);
    else
      SetGroupPitch(e.group, value);
    return true;
  }
  return false;
}

bool Mixer::GetFloat(NameId name, float& value) const {
  for (const auto& e : exposed_) {
    if (e.name != name) continue;
    value = e.what == MixerParam::VolumeDb ? GroupVolumeDb(e.group) : GroupPitch(e.group);
    return true;
  }
  return false;
}

VoiceId Mixer::CreateVoice() {
  const uint32_t slot = AllocSlot();
  return VoiceId{slot, voices_[slot].gen};
}

void Mixer::DestroyVoice(VoiceId id) {
  if (!Find(id)) return;
  // One-shots go first: they look up their owner's slot at each step, and once reused it would
  // lend them another source's settings.
  StopOneShotsOf(id.slot);
  FreeSlot(id.slot);
}

int Mixer::LiveVoiceCount() const {
  return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.alive; }));
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  if (!id.Valid() || id.slot >= voices_.size()) return nullptr;
  Voice& v = voices_[id.slot];
  // A stale id fails on the generation after its slot is reused, and one-shots are refused because
  // their owner is not negative.
  return v.alive && v.gen == id.gen && v.owner < 0 ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
  return const_cast<Mixer*>(this)->Find(id);
}

uint32_t Mixer::AllocSlot() {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = uint32_t(voices_.size());
    // Growing the list may move it, so references to voices taken before this call can't be used
    // after it.
    voices_.emplace_back();
  }
  voices_[slot] = Voice{};
  voices_[slot].alive = true;
  voices_[slot].gen = nextGen_++;
  return slot;
}

void Mixer::FreeSlot(uint32_t slot) {
  voices_[slot].alive = false;
  voices_[slot].clip.reset();
  freeSlots_.push_back(slot);
}

void Mixer::StartOneShot(uint32_t ownerSlot, std::shared_ptr<const SoundClip> clip, float volumeScale) {
  if (!clip || clip->Frames() == 0) return;
  const uint32_t slot = AllocSlot();
  Voice& v = voices_[slot];
  v.clip = std::move(clip);
  v.owner = int(ownerSlot);
  v.oneShotScale = volumeScale;
  v.playing = true;
}

void Mixer::StopOneShotsOf(uint32_t ownerSlot) {
  for (uint32_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].alive && voices_[i].owner == int(ownerSlot)) FreeSlot(i);
}

bool Mixer::HasOneShots(uint32_t ownerSlot) const {
  for (const auto& v : voices_)
    if (v.alive && v.owner == int(ownerSlot)) return true;
  return false;
}

// A one-shot takes its pause, volume, pitch and group from its source at every step.
bool Mixer::Runs(const Voice& v) const {
  // A one-shot keeps running after its source stops playing; of the source's state only the pause
  // holds it.
  if (!v.alive || !v.playing || listenerPaused_) return false;
  return !(v.owner >= 0 ? voices_[size_t(v.owner)].paused : v.paused);
}

double Mixer::FramesPerSecond(const Voice& v) const {
  const Voice& src = v.owner >= 0 ? voices_[size_t(v.owner)] : v;
  // A 44100 Hz clip at source pitch 2 in a group chain of 0.5 moves 44100 source frames a second.
  return double(v.clip->SampleRate()) * double(src.pitch) * double(EffectivePitch(src.group));
}

void Mixer::FinishIfDone(uint32_t slot) {
  Voice& v = voices_[slot];
  const auto frames = double(v.clip->Frames());
  if (v.head < frames) return;
  if (v.loop && v.owner < 0 && frames > 0) {
    // Keeps the overshoot so the loop stays in time: head 250 in a 100-frame clip becomes 50.
    v.head = std::fmod(v.head, frames);
  } else if (v.owner >= 0) {
    FreeSlot(slot);
  } else {
    v.playing = false;
    v.head = 0.0;
  }
}

void Mixer::Advance(double realDt) {
  if (realDt <= 0) return;
  for (uint32_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!Runs(v) || !v.clip) continue;
    v.head += realDt * FramesPerSecond(v);
    FinishIfDone(i);
  }
}

void Mixer::Mix(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * size_t(frames) * 2);
  for (uint32_t i = 0; i < voices_.size(); ++i)
    if (Runs(voices_[i]) && voices_[i].clip) MixVoice(i, out, frames);
  // Clamped only once the voices are summed, so loud samples of opposite sign can still cancel.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::MixVoice(uint32_t slot, float* out, int frames) {
  Voice& v = voices_[slot];
  const Voice& src = v.owner >= 0 ? voices_[size_t(v.owner)] : v;
  const SoundClip& clip = *v.clip;
  const float gain = src.volume * v.oneShotScale * EffectiveGain(src.group);
  // Source frames per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz steps 0.5, so every
  // second output is blended from two neighbours.
  const double step = FramesPerSecond(v) / sampleRate_;
  const int64_t length = clip.Frames();
  const bool wraps = v.loop && v.owner < 0;
  for (int f = 0; f < frames; ++f) {
    const auto i0 = int64_t(v.head);
    const auto t = float(v.head - double(i0));
    int64_t i1 = i0 + 1;
    // Past the last frame a loop blends towards frame 0, anything else towards silence.
    if (i1 >= length) i1 = wraps ? 0 : -1;
    for (int c = 0; c < 2; ++c) {
      const float a = clip.Sample(i0, c);
      const float b = i1 >= 0 ? clip.Sample(i1, c) : 0.0f;
      out[f * 2 + c] += gain * (a + (b - a) * t);
    }
    v.head += step;
    if (v.head >= double(length)) {
      FinishIfDone(slot);
      // Leave at once: freeing the slot drops its share of the clip, so the clip reference may no
      // longer be valid.
      if (!voices_[slot].alive || !voices_[slot].playing) return;
    }
  }
}

}  // namespace eng
