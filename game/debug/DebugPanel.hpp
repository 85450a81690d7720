#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/render/Rgba.hpp"
#include "game/debug/DebugOptions.hpp"
#include "game/debug/LightMapOptions.hpp"

namespace quarn {

class GuiView;

// The developer panel: lists the actions and properties of every registered container and runs an
// action when its button is pressed. F1 opens and closes it; while open it takes all GUI touches.
// It lives across game reloads and rebuilds its overlay under the current GUI root when opened.
// The game's own DebugOptions is made and registered at start-up, and the lighting's insets after it.
class DebugPanel : public eng::ComponentOf<DebugPanel> {
 public:
  static constexpr float Depth = -10;  // in front of every screen

  DebugOptions& Options() { return *options_; }
  LightMapOptions& LightMaps() { return *lightMaps_; }
  void Register(DebugContainer& container);
  const std::vector<DebugContainer*>& Containers() const { return containers_; }

  bool IsOpen() const;
  void Open();
  void Close();
  void Toggle() { IsOpen() ? Close() : Open(); }
  // The overlay while open (its buttons are named after the actions).
  GuiView* Overlay() const { return overlay_.Get(); }

  void OnCreate() override;
  void OnFrame() override;

  static void Describe(eng::TypeBuilder<DebugPanel>& t);

 private:
  void Build();
  float AddButton(eng::SceneObject& parent, const std::string& label, float y, std::function<void()> run);
  float AddText(eng::SceneObject& parent, const std::string& text, float y, float size, eng::Rgba color);
  void Refresh();

  std::unique_ptr<DebugOptions> options_;
  std::unique_ptr<LightMapOptions> lightMaps_;
  std::vector<DebugContainer*> containers_;
  eng::Ref<GuiView> overlay_;
  std::vector<int> subscriptions_;
  bool dirty_ = false;
};

}  // namespace quarn
