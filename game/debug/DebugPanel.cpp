/*
 * Shows the registered debug containers as an overlay, toggled with F1. Nothing is updated in
 * place: Build creates the whole tree from the containers' current values, Close destroys it, and
 * Refresh does both. A changed property only sets a flag, which OnFrame turns into at most one
 * rebuild per frame. While open, the overlay is the only view that takes touches, and Close gives
 * that up again.
 */
#include "game/debug/DebugPanel.hpp"

#include "engine/input/Input.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"

namespace quarn {

namespace {
constexpr float Width = 8.2f;
constexpr float Top = 7.0f;
constexpr float ButtonHeight = 0.9f;
constexpr float Gap = 0.25f;
}  // namespace

void DebugPanel::OnCreate() {
  options_ = std::make_unique<DebugOptions>(Owner().GetEngine());
  Register(*options_);
  lightMaps_ = std::make_unique<LightMapOptions>(Owner());
  Register(*lightMaps_);
}

// Only the address is kept, so a container must live as long as the panel uses it. Registration
// order is display order.
void DebugPanel::Register(DebugContainer& container) {
  containers_.push_back(&container);
  subscriptions_.push_back(
      container.PropertyChanged.Subscribe([this](const std::string&) { dirty_ = true; }));
}

bool DebugPanel::IsOpen() const {
  return overlay_.Get() != nullptr;
}

void DebugPanel::OnFrame() {
  if (Owner().GetEngine().GetInput().GetKeyDown(eng::Key::F1)) Toggle();
  if (dirty_ && IsOpen()) Refresh();
  // Cleared even while closed, because opening reads fresh values anyway.
  dirty_ = false;
}

void DebugPanel::Open() {
  if (IsOpen() || !Gui::HasInstance()) return;
  Build();
}

void DebugPanel::Close() {
  GuiView* overlay = overlay_.Get();
  if (!overlay) return;
  // Touch is released only if this overlay still holds it, so another view's claim survives.
  if (Gui::HasInstance() && Gui::Instance().OnlyTouchView() == overlay)
    Gui::Instance().SetOnlyTouchView(nullptr);
  // Emptied before the destruction so that IsOpen turns false at once and Refresh can open a new
  // overlay straight away.
  overlay_ = nullptr;
  Owner().GetEngine().Destroy(overlay->Owner());
}

void DebugPanel::Refresh() {
  Close();
  Open();
}

// Takes the top edge and returns the next free one: y 7 and size 0.6 centre the text at 6.7 and
// return 6.15.
float DebugPanel::AddText(eng::SceneObject& parent, const std::string& text, float y, float size,
                          eng::Rgba color) {
  eng::SceneObject& o = Owner().GetEngine().CreateObject("Text", &parent);
  o.SetLayer(Gui::kUILayer);
  o.GetTransform().SetLocalPosition({0, y - size / 2, 0});
  GuiText& t = o.Add<GuiText>();
  t.Style().size = size;
  t.Style().wrapWidth = Width - 0.6f;
  t.Color = color;
  t.SetText(text);
  return y - size - Gap;
}

float DebugPanel::AddButton(eng::SceneObject& parent, const std::string& label, float y,
                            std::function<void()> run) {
  eng::Engine& engine = Owner().GetEngine();
  eng::SceneObject& o = engine.CreateObject(label, &parent);
  o.SetLayer(Gui::kGuiLayer);
  o.GetTransform().SetLocalPosition({0, y - ButtonHeight / 2, -0.1f});
  o.Add<eng::BoxCollider2D>().Size = {Width - 1, ButtonHeight};
  eng::SceneObject& face = engine.CreateObject("Face", &o);
  face.SetLayer(Gui::kUILayer);
  auto& f = face.Add<GuiButtonFace>();
  f.Size = {Width - 1, ButtonHeight};
  f.Border = 0.3f;
  f.Color = {86, 120, 180, 255};
  // The label's top at 0.198 and its size of 0.396 put its centre at 0, the middle of the button.
  AddText(o, label, ButtonHeight * 0.22f, ButtonHeight * 0.44f, {255, 255, 255, 255});
  auto& button = o.Add<GuiButton>();
  button.Click = std::move(run);
  return y - ButtonHeight - Gap;
}

void DebugPanel::Build() {
  Gui& gui = Gui::Instance();
  eng::Engine& engine = Owner().GetEngine();
  eng::SceneObject& root = engine.CreateObject("DebugPanel", &gui.Owner());
  root.SetLayer(Gui::kGuiLayer);
  root.GetTransform().SetLocalPosition({0, 0, Depth});
  root.Add<eng::BoxCollider2D>().Size = {9, 16};
  // The view comes first, so every button made below finds it as its parent view.
  GuiView& view = root.Add<GuiView>();
  eng::SceneObject& back = engine.CreateObject("Backdrop", &root);
  back.SetLayer(Gui::kUILayer);
  back.GetTransform().SetLocalPosition({0, 0, 0.5f});
  auto& panel = back.Add<GuiPanel>();
  panel.Size = {Width + 0.4f, 15.4f};
  panel.Color = {24, 22, 34, 240};
  float y = AddText(root, "Debug options", Top, 0.6f, {255, 220, 120, 255});
  for (DebugContainer* c : containers_) {
    y = AddText(root, c->Name(), y, 0.42f, {170, 200, 255, 255});
    for (const DebugContainer::Action& a : c->Actions()) {
      // Copied so that the button does not depend on the container's list.
      auto run = a.Run;
      y = AddButton(root, a.Name, y, [this, run] {
        // Closing comes first, so an action that throws or restarts the game does not leave the
        // panel open.
        Close();
        run();
      });
    }
    for (const DebugContainer::Property& p : c->Properties())
      y = AddText(root, p.Name + ": " + p.Value(), y, 0.36f, {220, 220, 230, 255});
    if (c->Properties().empty()) y = AddText(root, "(no properties)", y, 0.3f, {150, 150, 165, 255});
  }
  // Placed from the bottom, whatever the list's length: its top is at -5.9 and its lower edge at
  // -6.8, within the backdrop's -7.7.
  AddButton(root, "Close", -Top + ButtonHeight + 0.2f, [this] { Close(); });
  view.Show();
  overlay_ = &view;
  gui.SetOnlyTouchView(&view);
}

void DebugPanel::Describe(eng::TypeBuilder<DebugPanel>& t) {
  t.Name("DebugPanel").Base<eng::Component>();
}

}  // namespace quarn
