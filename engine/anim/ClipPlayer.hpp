#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimClip.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {

class SceneObject;

// Plays one legacy clip on its object's transforms, in scaled time during the animation phase. A clip
// that does not loop stops on its last sample (not playing, Time() == Length()).
class ClipPlayer : public ComponentOf<ClipPlayer> {
 public:
  std::string ClipPath;  // content path of the clip ("anim/camera_shake.json")
  bool PlayOnEnable = false;

  static void Describe(TypeBuilder<ClipPlayer>& t);

  void SetClip(std::shared_ptr<const AnimClip> clip);  // a clip made in code instead of ClipPath
  const AnimClip* Clip();

  void Play();  // from the start
  void Stop();  // stays where it is
  bool IsPlaying() const { return playing_; }
  float Length();
  float Time() const { return float(time_); }
  // Applies the clip at time t without changing the play state (a fill bar samples by its level).
  void Sample(float t);

  void Advance(double dt);  // the animation system calls this

  // Loads the clip and finds its targets now (while the object is set up), so a first Play in a fixed
  // step touches no heap.
  void Prepare();
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool EnsureBound();
  void ResolveTargets();

  std::shared_ptr<const AnimClip> clip_;
  std::shared_ptr<const AnimClip> codeClip_;
  std::string boundPath_;
  bool pathBound_ = false;
  std::vector<Ref<SceneObject>> targets_;
  bool targetsResolved_ = false;
  double time_ = 0;
  bool playing_ = false;
};

}  // namespace eng
