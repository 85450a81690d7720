#pragma once
#include <functional>
#include <vector>

#include "engine/coro/Routine.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class SoundSource;
}

namespace quarn {

// The tower's music: a between-level track while the heroine passes between levels (the loading
// corridor and the top of a transition), day or night ambience otherwise, and now and then a random
// ambient clip. Nobody calls it; it decides each frame from the game's state.
class Music : public eng::ComponentOf<Music> {
 public:
  static constexpr float FadeInSeconds = 1.0f;
  static constexpr float FadeOutSeconds = 0.2f;

  // Entry i plays on the passage into level i + 2 (the last one for every later level).
  std::vector<eng::Ref<eng::SoundSource>> StoreMusic;
  eng::Ref<eng::SoundSource> StoreMusicOut;
  eng::Ref<eng::SoundSource> AmbientNight;
  eng::Ref<eng::SoundSource> AmbientDay;
  float MinClipTime = 5;
  float MaxClipTime = 20;
  std::vector<eng::Ref<eng::SoundSource>> AmbientClips;

  // The screens that change the music; until they exist neither is ever up.
  void SetViewQueries(std::function<bool()> wheelVisible, std::function<bool()> loadingVisible);
  float NextClipTime() const { return nextClipTime_; }

  void OnFrame() override;
  static void Describe(eng::TypeBuilder<Music>& t);

 private:
  int ShouldPlayStoreMusic() const;
  void UpdateStoreMusic(int index, bool quiet);
  void UpdateAmbient(eng::SoundSource* source, bool play, eng::RoutineHandle& fade);
  bool Ambience(int index) const;
  bool IsDay() const;
  void UpdateClips(bool ambience);
  void FadeIn(eng::SoundSource& source, eng::RoutineHandle& fade);
  static bool FadeDown(eng::SoundSource& source, eng::RoutineHandle& fade, Component& owner);

  std::function<bool()> wheelVisible_;
  std::function<bool()> loadingVisible_;
  std::vector<eng::RoutineHandle> storeFades_;
  eng::RoutineHandle dayFade_, nightFade_;
  float nextClipTime_ = 0;
  bool clipTimeSet_ = false;
};

}  // namespace quarn
