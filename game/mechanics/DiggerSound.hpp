#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class SoundSource;
}

namespace quarn {

// One of the heroine's sound sources as gameplay sees it: whether it plays and how far its play head
// is, in real seconds. Two gates read it (the clang of an unbreakable block and the noise of a blocked
// step). It drives the engine sound source on its object (or Source); without one it keeps the play
// head itself from Length, so the gates behave the same.
class DiggerSound : public eng::ComponentOf<DiggerSound> {
 public:
  eng::Ref<eng::SoundSource> Source;
  float Length = 0.5f;  // seconds of the clip when there is no source
  bool Loop = false;
  float Volume = 1;
  float TargetVolume = 1;  // what a looping hum fades toward (its fader reads it)

  void OnCreate() override;
  void OnFrame() override;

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
