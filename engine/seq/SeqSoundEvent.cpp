#include "engine/seq/SeqSoundEvent.hpp"

#include "engine/audio/SoundSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/seq/Sequence.hpp"

namespace eng {

void SeqSoundEvent::OnInit(Sequence& sequence) {
  Bind(sequence);
}

void SeqSoundEvent::Bind(Sequence& sequence) {
  Engine& engine = sequence.Owner().GetEngine();
  if (!voice_.Valid()) {
    voice_ = SoundVoice(engine.AudioMixer());
    voice_.SetVolume(Volume);
  }
  // The bank may be filled after the sequence is set up; an unknown name is only settled (warned
  // about, silent) when the event first plays.
  if (!clip_ && !Clip.empty()) {
    clip_ = SoundBank::Of(engine).Find(Clip);
    if (clip_) voice_.SetClip(clip_);
  }
  // Groups are set up with the game's sounds, possibly after the sequence: look the name up until
  // the mixer knows it.
  if (!groupBound_) {
    const std::string& name = Group.empty() ? sequence.SoundGroup : Group;
    const GroupId id = name.empty() ? 0 : engine.AudioMixer().FindGroup(NameId(name));
    groupBound_ = id >= 0;
    voice_.SetGroup(id >= 0 ? id : 0);
  }
}

void SeqSoundEvent::OnTrigger(Sequence& sequence) {
  if (Clip.empty()) return;
  if (!groupBound_ || !clip_) Bind(sequence);
  if (!clip_) {
    clip_ = SoundBank::Of(sequence.Owner().GetEngine()).Resolve(Clip);
    voice_.SetClip(clip_);
  }
  if (!groupBound_ && !warned_) {
    warned_ = true;
    Log::Warning("Mixer group '" + (Group.empty() ? sequence.SoundGroup : Group) +
                     "' does not exist; sequence sound " + Clip + " plays through Master",
                 &sequence);
  }
  pausedBySequence_ = false;
  voice_.Stop();
  voice_.Play();
}

void SeqSoundEvent::OnSequenceStop(Sequence&) {
  pausedBySequence_ = false;
  if (StopWithSequence && voice_.Valid()) voice_.Stop();
}

void SeqSoundEvent::OnSequencePause(Sequence&) {
  if (!IsPlaying()) return;
  voice_.Pause();
  pausedBySequence_ = true;
}

void SeqSoundEvent::OnSequenceResume(Sequence&) {
  if (!pausedBySequence_) return;
  pausedBySequence_ = false;
  voice_.UnPause();
}

}  // namespace eng
