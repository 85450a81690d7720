#pragma once
#include <cstdint>

#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"

namespace quarn {

// The interface's own cameras in the interface stage: every enabled camera whose culling mask holds
// the "UI" or "UISingle" layer gets a view of the Gui stage that draws over the composite without
// clearing it. The interface's drawers (views, buttons, texts) draw through these.
class GuiStage {
 public:
  static constexpr const char* Layers[2] = {"UI", "UISingle"};

  // The mask of the interface layers as the engine names them (0 when it names neither).
  static uint32_t Mask(const eng::Engine& engine) {
    uint32_t mask = 0;
    for (const char* name : Layers)
      if (const int layer = engine.LayerFromName(name); layer >= 0) mask |= eng::Engine::LayerMask(layer);
    return mask;
  }

  // Calls draw(list, view, camera) for each interface camera in depth order; call it from a drawer.
  template <class F>
  static void ForEachCamera(eng::Engine& engine, F&& draw) {
    const uint32_t mask = Mask(engine);
    if (mask == 0) return;
    eng::DrawList& list = engine.GetGraphics().Stage(eng::Graphics::Gui).list;
    for (eng::Camera* camera : eng::Camera::AllCameras(engine)) {
      if ((camera->CullingMask & mask) == 0) continue;
      eng::OrthoView v = camera->DrawView();
      v.clear = false;
      draw(list, list.AddView(v), *camera);
    }
  }
};

}  // namespace quarn
