#pragma once
#include <memory>
#include <string>

#include "engine/audio/SoundVoice.hpp"
#include "engine/seq/SeqEvent.hpp"

namespace eng {

class SoundClip;

// A named sound of the engine's sound bank ("sfx:whoosh") played when the sequence reaches the
// event's frame. The event owns one voice of the mixer, made and bound to its clip when the sequence
// is set up, so playing it again costs no allocation. The sound rings out on its own: a sequence that
// runs out or moves on does not cut it, unless the event asks to stop with the sequence; pausing and
// resuming the sequence pause and resume a sound still ringing. Jumping to a frame never plays it.
class SeqSoundEvent : public SeqEvent {
 public:
  std::string Clip;   // a sound bank name
  std::string Group;  // a mixer group; empty: the sequence's SoundGroup
  float Volume = 1;
  bool StopWithSequence = false;

  void OnInit(Sequence& sequence) override;
  void OnTrigger(Sequence& sequence) override;
  void OnSequenceStop(Sequence& sequence) override;
  void OnSequencePause(Sequence& sequence) override;
  void OnSequenceResume(Sequence& sequence) override;

  bool IsPlaying() const { return voice_.Valid() && voice_.IsPlaying(); }
  const SoundVoice& Voice() const { return voice_; }

 private:
  void Bind(Sequence& sequence);

  SoundVoice voice_;
  std::shared_ptr<const SoundClip> clip_;
  bool groupBound_ = false;
  bool pausedBySequence_ = false;
  bool warned_ = false;
};

}  // namespace eng
