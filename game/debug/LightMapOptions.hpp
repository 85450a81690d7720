#pragma once
#include <string>
#include <vector>

#include "game/debug/DebugContainer.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

// Developer actions for the lighting: show the light map or the light-direction map in an inset over
// the picture, and hide both. The insets live on the panel's own object, so they stay across reloads.
// A property tells which are showing.
class LightMapOptions : public DebugContainer {
 public:
  explicit LightMapOptions(eng::SceneObject& host);

  const std::string& Name() const override { return name_; }
  const std::vector<Action>& Actions() const override { return actions_; }
  const std::vector<Property>& Properties() const override { return properties_; }

  void ShowLightMap();
  void ShowLightDirMap();
  void HideLightMaps();
  std::string Showing() const;

 private:
  eng::SceneObject& host_;
  std::string name_ = "LightMaps";
  std::vector<Action> actions_;
  std::vector<Property> properties_;
};

}  // namespace quarn
