#pragma once
#include "engine/object/Component.hpp"
#include "engine/render/Rgba.hpp"

namespace quarn {

// A full-screen flash over the picture (the white flash of a death), fading out over Duration
// seconds of real time so slow motion does not stretch it. Drawn in the composite stage, over the lit
// world and under the interface.
class ScreenFlash : public eng::ComponentOf<ScreenFlash> {
 public:
  eng::Rgba Color{255, 255, 255, 255};
  float Duration = 0.35f;

  void Play();
  bool Showing() const;
  // Opacity now, from 1 at Play to 0 after Duration.
  float Strength() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<ScreenFlash>& t);

 private:
  void Draw();

  double started_ = -1;
  int drawer_ = 0;
};

}  // namespace quarn
