#pragma once

namespace eng {

class Sequence;

// Something that happens at a frame of a sequence. An event with a length keeps receiving updates
// (with the time since it triggered) until its length has run out; stopping or pausing the sequence
// tells the events that are running.
class SeqEvent {
 public:
  virtual ~SeqEvent() = default;

  int Frame = 0;
  float Length = 0;  // seconds; 0 for an instant event

  virtual void OnInit(Sequence&) {}
  virtual void OnTrigger(Sequence&) {}
  virtual void OnUpdate(Sequence&, float sinceTrigger) { (void)sinceTrigger; }
  virtual void OnFinish(Sequence&) {}
  virtual void OnStop(Sequence&) {}
  virtual void OnPause(Sequence&) {}
  // Told to every event, running or not: the sequence was stopped (rewound), paused or resumed. An
  // instant event whose effect outlives its frame (a sound ringing out) follows the sequence here.
  virtual void OnSequenceStop(Sequence&) {}
  virtual void OnSequencePause(Sequence&) {}
  virtual void OnSequenceResume(Sequence&) {}

 private:
  friend class Sequence;
  bool running_ = false;
};

// A target of colour and alpha tracks. Drawing components implement it.
class SeqTintable {
 public:
  virtual ~SeqTintable() = default;
  virtual void SetSequenceTint(float r, float g, float b, float a, bool alphaOnly) = 0;
};

}  // namespace eng
