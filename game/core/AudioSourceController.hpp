#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class SoundSource;
}

namespace quarn {

// A looping sound that follows a target volume smoothly (real time): it pauses once silent and plays
// again once it is heard. Switched off, it stands at its target at once.
class AudioSourceController : public eng::ComponentOf<AudioSourceController> {
 public:
  eng::Ref<eng::SoundSource> Audio;  // defaults to the source on the same object
  float FadeInTime = 0.3f;
  float FadeOutTime = 0.3f;
  float TargetVolume = 1;

  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<AudioSourceController>& t);
};

// Fades a creature's or hazard's sound with its height difference to the heroine: full within
// MinDistance, silent beyond MaxDistanceUp (heroine above) or MaxDistanceDown (heroine below).
class VolumeByDistance : public eng::ComponentOf<VolumeByDistance> {
 public:
  float MinDistance = 0.5f;
  float MaxDistanceUp = 10;
  float MaxDistanceDown = 5;
  eng::Ref<eng::SoundSource> AudioSource;  // defaults to the source on the same object

  static float VolumeAt(float sourceY, float diggerY, float minDistance, float maxUp, float maxDown);

  void OnCreate() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<VolumeByDistance>& t);
};

}  // namespace quarn
