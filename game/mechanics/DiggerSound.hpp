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
  float TargetVolume = 1;  // what a looping hum fades toward, when FadeToTarget
  // A hum that follows TargetVolume: Volume moves toward it over FadeInTime / FadeOutTime seconds of
  // real time; the source pauses at silence and plays again once it is heard.
  bool FadeToTarget = false;
  float FadeInTime = 0.3f;
  float FadeOutTime = 0.3f;

  void OnCreate() override;
  void OnFrame() override;
  // A hum switched off stands at its target at once.
  void OnDisable() override;

  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds since it started (within the clip for a loop); 0 when it never played.
  float Time() const;
  int PlayCount() const { return playCount_; }

  static void Describe(eng::TypeBuilder<DiggerSound>& t);

 private:
  void Fade();

  bool started_ = false;
  float startTime_ = 0;
  int playCount_ = 0;
};

}  // namespace quarn
