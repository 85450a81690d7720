#pragma once
#include <array>
#include <cstdint>

#include "engine/base/Color.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/render/DrawList.hpp"
#include "game/effects/LightCircle.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

class GlowList;
class LightList;

// Draws the light map: the sky light of the day cycle as the ambient, and every enabled light as its
// visibility fan, added in its colour and fading to nothing at its range, so walls cast shadows, in
// the quarter-resolution light stage that multiplies the world. A light without a fan yet is a soft
// round glow. Switched off with the light map itself ("DISABLE_LIGHTMAP"). Where the device uses
// several render targets, the same lights also fill the day cycle's light-direction map, seen by the
// first world camera, softened by the post-processor's bleed passes.
class LightsView : public eng::ComponentOf<LightsView> {
 public:
  float AmbientFloor = 0.35f;                // the darkest the ambient gets, so night stays readable
  eng::Color Ambient = eng::Color::White();  // the sky light where no day cycle runs

  // The customizer whose light-direction map is also drawn (null: the light map only).
  void SetDirectionTarget(WorldCustomizer* owner);
  const LightDirectionMap* DirectionTarget() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<LightsView>& t);

 private:
  void Draw();
  void DrawFan(eng::DrawList& list, int view, const LightCircle& light, eng::Vec2 at);
  void DrawGlows(eng::DrawList& list, int view, const GlowList& glows);
  void DrawDirections(const eng::OrthoView& v, const LightList* lights);
  int drawer_ = 0;
  eng::Ref<WorldCustomizer> directions_;
  const WorldCustomizer* DayCycle();
  eng::Ref<WorldCustomizer> cycle_;
  uint64_t lastSearch_ = 0;
  std::array<eng::MeshVertex, LightCircle::TotalPoints + 1> fan_{};
  std::array<uint16_t, LightCircle::TotalTriangles> fanIndices_{};
};

}  // namespace quarn
