#pragma once
#include <functional>
#include <vector>

#include "engine/base/Random.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class ClipPlayer;
}

namespace quarn {

// Flocks of birds crossing the background by day: every 1.5 s one flock, picked at random, starts at
// a random height round the camera unless it is still flying or it is night; finished flocks are hidden.
// The picks come from a stream of their own: scenery never shifts the game's shared random draws.
class Birds : public eng::ComponentOf<Birds> {
 public:
  static constexpr float LaunchSeconds = 1.5f;
  static constexpr float HeightSpread = 10;

  std::vector<eng::Ref<eng::ClipPlayer>> Animations;

  // Whether it is daytime; the day cycle installs its own. Until then every hour is day.
  void SetDaylight(std::function<bool()> isDay) { isDay_ = std::move(isDay); }

  void OnStart() override;

  static void Describe(eng::TypeBuilder<Birds>& t);

 private:
  eng::Routine Flocks();
  float CameraHeight() const;

  std::function<bool()> isDay_;
  eng::Random random_{0x5eed};
};

}  // namespace quarn
