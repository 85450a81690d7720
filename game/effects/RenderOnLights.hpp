#pragma once
#include <string>

#include "engine/object/Component.hpp"
#include "engine/render/Rgba.hpp"

namespace quarn {

// An object that also glows: while enabled it is drawn into the light map (its `Material`, a texture,
// in its colour and size round the object), so it lights the dim tower around it without a light of
// its own. Low-performance devices leave glows out.
class RenderOnLights : public eng::ComponentOf<RenderOnLights> {
 public:
  std::string Material = "soft";  // the texture drawn on the light map
  std::string Tint = "#FFFFFF";
  float Size = 2;  // world units across
  float Intensity = 1;

  bool Joined() const { return joined_; }
  // The tint as a colour (white, with a warning, when it is not one); read again when it changes.
  eng::Rgba Color();

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<RenderOnLights>& t);

 private:
  bool joined_ = false;
  std::string readTint_;
  eng::Rgba color_{255, 255, 255, 255};
};

}  // namespace quarn
