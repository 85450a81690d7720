#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Curve.hpp"
#include "engine/object/Component.hpp"
#include "game/effects/LightDirectionMap.hpp"
#include "game/world/WorldKeyframe.hpp"

namespace eng {
class DateTime;
}

namespace quarn {

// The day cycle. `DayCycle` walks a ring of keyframes (night, dawn, day, dusk); its integer part is
// the current keyframe, its fraction the eased progress to the next. The blended palette, sky
// gradient, sky light and star strength are what the world's drawing reads. Before the tutorial is
// complete the cycle is held at 0.2, between night and dawn.
class WorldCustomizer : public eng::ComponentOf<WorldCustomizer> {
 public:
  static constexpr float TutorialDayCycle = 0.2f;
  static constexpr int DayKeyframe = 2;

  std::vector<WorldKeyframe> DayKeyframes;
  std::optional<WorldKeyframe> CustomKeyframe;
  float CustomKeyframeAlpha = 0;
  eng::Curve Curve;  // easing between two keyframes over [0, 1]; linear when empty
  float DayCycle = 0;
  float DayCycleSpeed = 1;      // keyframes per second of scaled game time while the game is ready
  float LoadingCycleSpeed = 1;  // keyframes per second of real time while it is not
  std::string KeyframesFile = "world/keyframes.json";

  // --- blended outputs ---
  std::array<eng::Color, WorldKeyframe::PaletteSize> PaletteTarget{};
  eng::Color SkyTopTarget, SkyBottomTarget, LightsSkyTarget;
  float StarsTarget = 0;

  // --- the light buffers the lights camera renders into ---
  // The light map itself is the engine's light stage; the light-direction map is kept here for
  // devices that use several render targets at once (LightsCameraCustomizer hands it on).
  LightDirectionMap LightDirMap;

  bool IsDay() const { return KeyframeFactor(DayCycle, DayKeyframe) >= 0.5f; }
  float KeyframeFactor(int keyframe) const { return KeyframeFactor(DayCycle, keyframe); }
  float KeyframeFactor(float t, int keyframe) const;
  // The position the wall clock gives: DayCycleSpeed x seconds since local midnight.
  void SetFromWallClock(const eng::DateTime& now);
  // Advances the cycle by one frame and blends on the frames the schedule gives.
  void Step(bool tutorialComplete, bool gameReady, float realDt, float scaledDt, bool lowPerformance,
            uint64_t frame);
  // Every output at once (after a jump of the cycle, and for pictures).
  void BlendAll();
  bool LoadKeyframes(const eng::Json& doc);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<WorldCustomizer>& t);

 private:
  float Eased(float fraction) const;
  void BlendPalette(float t);
  void BlendSky(float t);
  void BlendLightsSky(float t);
  void CustomBlend();
  void Indices(float t, int& i, int& j, float& f) const;
};

}  // namespace quarn
