#pragma once
#include <string>
#include <vector>

#include "engine/input/InputEvent.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiView.hpp"
#include "tests/game/core/InputScript.hpp"

namespace quarn::test {

// A GUI root with its camera (16 units tall, 1080x1920 pixels: 120 pixels per unit, the origin at the
// screen's centre) and helpers that build views with touch colliders and drive the real input path.
struct GuiKit {
  explicit GuiKit(eng::EngineConfig config = {}) : engine(config), script(engine) {
    eng::RegisterPhysicsTypes(engine);
    RegisterCoreTypes(engine);
    root = &engine.CreateObject("Gui");
    eng::SceneObject& cam = engine.CreateObject("GuiCamera", root);
    cam.GetTransform().SetPosition({0, 0, -15});
    camera = &cam.Add<eng::Camera>();
    camera->OrthographicSize = 8;
    camera->CullingMask = eng::Engine::LayerMask(Gui::kUILayer);
    gui = &root->Add<Gui>();
    gui->GuiCamera = camera;
    script.Frame();
  }

  // An object on the hit-test layer with a touch rectangle, carrying a view of type T added last (so
  // its set-up sees the children that `build` made).
  template <class T = GuiView, class Build>
  T& Make(const std::string& name, eng::SceneObject* parent, eng::Vec3 at, eng::Vec2 size, Build build) {
    eng::SceneObject& o = engine.CreateObject(name, parent);
    o.SetLayer(Gui::kGuiLayer);
    o.GetTransform().SetPosition(at);
    o.Add<eng::BoxCollider2D>().Size = size;
    build(o);
    return o.Add<T>();
  }
  template <class T = GuiView>
  T& Make(const std::string& name, eng::SceneObject* parent, eng::Vec3 at, eng::Vec2 size) {
    return Make<T>(name, parent, at, size, [](eng::SceneObject&) {});
  }

  eng::Vec2 Pixel(eng::Vec3 world) const {
    const eng::Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void Touch(eng::InputEventType type, eng::Vec3 world, int finger = 1) {
    script.Frame({Finger(type, Pixel(world), finger)});
  }
  void Events(std::vector<eng::InputEvent> events) { script.Frame(std::move(events)); }
  void Key(eng::Key key) {
    script.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyDown, key)});
    script.Frame({eng::InputEvent::KeyEvent(eng::InputEventType::KeyUp, key)});
  }

  eng::Engine engine;
  InputScript script;
  eng::SceneObject* root = nullptr;
  eng::Camera* camera = nullptr;
  Gui* gui = nullptr;
};

}  // namespace quarn::test
