// GUI costs: routing one touch down a deep view tree, laying out a screen's texts, a static screen's frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/input/InputEvent.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/Camera.hpp"
#include "engine/text/TextLayouter.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"

namespace {

// Stands in for the platform: a benchmark fills `next`, and the following frame's poll hands those
// events to the engine.
class Host : public eng::IHost {
 public:
  std::vector<eng::InputEvent> next;
  void PollEvents(eng::Engine&, std::vector<eng::InputEvent>& out) override {
    out.insert(out.end(), next.begin(), next.end());
    // Emptied after delivery, so an event reaches the engine once and later frames see no repeat
    // of it.
    next.clear();
  }
  void Present(eng::Engine&) override {}
};

// A GUI root with its camera: 16 units tall, the origin at the screen's centre.
struct GuiRig {
  GuiRig() {
    // Registration comes first, as the components added below belong to these types.
    eng::RegisterPhysicsTypes(engine);
    quarn::RegisterCoreTypes(engine);
    engine.SetHost(&host);
    root = &engine.CreateObject("Gui");
    eng::SceneObject& cam = engine.CreateObject("GuiCamera", root);
    cam.GetTransform().SetPosition({0, 0, -15});
    camera = &cam.Add<eng::Camera>();
    camera->OrthographicSize = 8;
    camera->CullingMask = eng::Engine::LayerMask(quarn::Gui::kUILayer);
    gui = &root->Add<quarn::Gui>();
    gui->GuiCamera = camera;
    engine.RunFrame();
  }
  // Members are destroyed in reverse order, so `host` goes before `engine`. Clearing the pointer
  // here keeps the engine from holding a dead host while it is torn down.
  ~GuiRig() { engine.SetHost(nullptr); }
  eng::Engine engine;
  Host host;
  eng::SceneObject* root = nullptr;
  eng::Camera* camera = nullptr;
  quarn::Gui* gui = nullptr;
};

// A view that refuses touches, so the walk goes on to its parent.
class Refuser : public eng::ComponentOf<Refuser, quarn::GuiView> {
 public:
  static void Describe(eng::TypeBuilder<Refuser>& t) { t.Name("Refuser").Base<quarn::GuiView>(); }
};
// Accepts the touch that the refusing views pass up, and counts the touches that end on it. The
// benchmark compares that count with its iterations.
class Taker : public eng::ComponentOf<Taker, quarn::GuiView> {
 public:
  int taken = 0;
  bool OnTouchBegan(int id, eng::Vec3) override {
    // Claims this touch id for the view, so that the matching end can be told apart from other
    // fingers' touches.
    quarn::Gui::Instance().GrabTouch(*this, id);
    return true;
  }
  bool OnTouchEnded(int, eng::Vec3, bool) override {
    ++taken;
    return true;
  }
  static void Describe(eng::TypeBuilder<Taker>& t) { t.Name("Taker").Base<quarn::GuiView>(); }
};

// 40 nested views under the finger; the innermost is hit and every one up to the outermost is asked.
void BM_GuiRouteTouchThrough40Views(benchmark::State& state) {
  GuiRig rig;
  eng::SceneObject* parent = nullptr;
  Taker* outer = nullptr;
  for (int i = 0; i < 40; ++i) {
    eng::SceneObject& o = rig.engine.CreateObject("View" + std::to_string(i), parent);
    o.SetLayer(quarn::Gui::kGuiLayer);
    // Each view lies 0.1 nearer the camera at z = -15 than its parent: view 0 is at z = 0 and view
    // 39 at z = -3.9, which puts the innermost in front.
    o.GetTransform().SetPosition({0, 0, -0.1f * float(i)});
    o.Add<eng::BoxCollider2D>().Size = {8, 8};
    // Only view 0, the outermost, takes touches. The cast gives both branches the common type
    // GuiView&, which Taker and Refuser would not have by themselves.
    quarn::GuiView& v = i == 0 ? static_cast<quarn::GuiView&>(o.Add<Taker>()) : o.Add<Refuser>();
    if (i == 0) outer = static_cast<Taker*>(&v);
    v.Show();
    parent = &o;
  }
  // The views are all centred on x = y = 0, so this one screen point lies over the whole stack.
  const eng::Vec3 p = rig.camera->WorldToScreenPoint({0, 0, 0});
  for (auto _ : state) {
    // One iteration is a complete touch: a frame for the press and another for the release. The
    // reported time therefore covers two frames.
    rig.host.next = {eng::InputEvent::TouchAt(eng::InputEventType::TouchDown, 1, {p.x, p.y})};
    rig.engine.RunFrame();
    rig.host.next = {eng::InputEvent::TouchAt(eng::InputEventType::TouchUp, 1, {p.x, p.y})};
    rig.engine.RunFrame();
  }
  // A touch lost on the way up would make the walk look cheaper than it is, so a wrong count turns
  // the result into an error.
  if (outer->taken != int(state.iterations())) state.SkipWithError("the outermost view missed touches");
}
BENCHMARK(BM_GuiRouteTouchThrough40Views);

// Laying out (shaping, ordering, breaking) a full screen of texts afresh, in English and in Arabic.
void BM_GuiLayoutScreenOfTexts(benchmark::State& state) {
  GuiRig rig;
  quarn::Localization& texts = rig.gui->Texts();
  // The benchmark's argument picks the language: 0 is English, 1 is Arabic.
  texts.SetLanguage(state.range(0) ? "Arabic" : "English");
  std::vector<std::string> lines;
  for (const char* term : {"UI.Missions",
                           "Mission.KillEnemy",
                           "Mission.BreakFloor.1",
                           "Mission.KillFirefly",
                           "UI.BestScore",
                           "UI.Play",
                           "UI.Shop",
                           "UI.Settings",
                           "UI.RemoveInterstitials",
                           "UI.WatchAdMore",
                           "UI.SetComplete",
                           "UI.RateUs",
                           "UI.DealText",
                           "UI.NeedSaveMes",
                           "ItemCoinMagnetDescription",
                           "ItemFireWeaponDescription",
                           "UI.MissionLevel",
                           "UI.Rank",
                           "UI.Processing",
                           "UI.StoreError"})
    lines.push_back(texts.Translate(term));
  eng::TextStyle style;
  style.size = 0.5f;
  style.wrapWidth = 7.5f;
  // Looked up after SetLanguage, so the font belongs to the language the lines were translated
  // into.
  style.font = rig.engine.Fonts().ForLanguage(texts.CurrentLanguage());
  eng::TextLayout out;
  for (auto _ : state)
    for (const std::string& line : lines) {
      // The lines were translated before the loop, so only layout is timed, and `out` is reused
      // from one line to the next.
      rig.engine.Text().LayoutInto(line, style, 120, out);
      benchmark::DoNotOptimize(out.Bounds());
    }
  // One iteration lays out all 20 lines, so the time shown is for the full set while the item rate
  // is per text.
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
}
BENCHMARK(BM_GuiLayoutScreenOfTexts)->Arg(0)->Arg(1);

// One frame of a screen with 30 texts and panels that do not change.
void BM_GuiStaticScreenFrame(benchmark::State& state) {
  GuiRig rig;
  for (int i = 0; i < 30; ++i) {
    eng::SceneObject& o = rig.engine.CreateObject("Text" + std::to_string(i), rig.root);
    o.SetLayer(quarn::Gui::kUILayer);
    // Rows run from y = 7.5 down to 7.5 - 0.5 * 29 = -7, which stays inside the camera's range of
    // -8 to 8.
    o.GetTransform().SetPosition({0, 7.5f - 0.5f * float(i), 0});
    o.Add<quarn::GuiText>();
    o.Add<quarn::TextSource>().SetLocalizedKey(i % 2 ? "Mission.KillEnemy" : "UI.RemoveInterstitials");
    // The value is set once here and never touched in the timed loop, which keeps the screen
    // static.
    o.Get<quarn::TextSource>()->SetInteger("C", i);
  }
  // Five untimed frames let the first-time work on the new texts happen before measuring starts.
  for (int i = 0; i < 5; ++i) rig.engine.RunFrame();
  for (auto _ : state) rig.engine.RunFrame();
}
BENCHMARK(BM_GuiStaticScreenFrame);

}  // namespace
