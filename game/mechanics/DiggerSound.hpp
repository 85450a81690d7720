#pragma once
#include "engine/object/Component.hpp"

namespace quarn {

// One of the heroine's sound sources as gameplay sees it: whether it plays and how far its play head
// is, in real seconds. Two gates read it (the clang of an unbreakable block and the noise of a blocked
// step). The mixer voice is attached here once the engine's sound source is wired.
class DiggerSound : public eng::ComponentOf<DiggerSound> {
 public:
  float Length = 0.5f;  // seconds of the clip
  bool Loop = false;
  float Volume = 1;
  float TargetVolume = 1;  // what a looping hum fades toward

  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds since it started (within the clip for a loop); 0 when it never played.
  float Time() const;
  int PlayCount() const { return playCount_; }

  static void Describe(eng::TypeBuilder<DiggerSound>& t);

 private:
  bool started_ = false;
  float startTime_ = 0;
  int playCount_ = 0;
};

}  // namespace quarn
