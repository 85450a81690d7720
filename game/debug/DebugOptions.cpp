/*
 * Offers developer actions as a list of names with functions, each calling the method of the same
 * name. The methods act on whichever singletons exist at that moment and skip absent ones, so they
 * can run without a game or GUI. TestCrashReport is the exception: it always throws.
 */
#include "game/debug/DebugOptions.hpp"

#include <functional>
#include <stdexcept>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/Game.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiView.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/WorldEvents.hpp"

namespace quarn {

DebugOptions::DebugOptions(eng::Engine& engine) : engine_(engine) {
  // The lambdas hold this object's address, so it must stay in place and outlive every copy of an
  // action.
  actions_ = {{"ResetConsent", [this] { ResetConsent(); }},
              {"ClearSaveGame", [this] { ClearSaveGame(); }},
              {"TestCrashReport", [this] { TestCrashReport(); }},
              {"TryHalloweenMode", [this] { TryHalloweenMode(); }},
              {"ShowFrameRate", [this] { ShowFrameRate(); }}};
}

void DebugOptions::ResetConsent() {
  // The consent manager is reached by name: it is the services' component, not the panel's.
  const eng::TypeInfo* type = engine_.FindType("PrivacyManager");
  bool done = false;
  // A std::function lets the walk call itself for children. It stops at the first component whose
  // call reports success, and it may dereference the type because it starts only when the type was
  // found.
  std::function<void(eng::SceneObject&)> visit = [&](eng::SceneObject& o) {
    for (auto& c : o.Components())
      if (!done && !c->Dead() && c->Type().IsA(*type)) done = c->Call("ResetConsent");
    for (eng::SceneObject* child : o.Children())
      if (!done && !child->Dead()) visit(*child);
  };
  if (type) engine_.ForEachRoot(visit);
  if (!done) eng::Log::Warning("No consent manager to reset");
}

void DebugOptions::ClearSaveGame() {
  // The save is cleared before the restart, so the new run does not begin with the old one.
  SaveGame::ClearSaveGame();
  if (Gui::HasInstance()) Gui::Instance().HideAll();
  if (Game::HasInstance()) Game::Instance().Restart(false);
}

void DebugOptions::TestCrashReport() {
  throw std::runtime_error(TestExceptionText);
}

void DebugOptions::TryHalloweenMode() {
  // Set ahead of the restart so that the new run can find it.
  if (WorldEvents::HasInstance()) WorldEvents::Instance().ForcedWorldEvent = WorldEvent::Halloween;
  if (Game::HasInstance()) Game::Instance().Restart(false);
}

// Shows the frame-rate counter in its corner, or takes it away again.
void DebugOptions::ShowFrameRate() {
  GuiView* fps = Gui::HasInstance() ? Gui::Views().Get("FPSView") : nullptr;
  if (!fps) {
    eng::Log::Warning("No frame-rate view to show");
    return;
  }
  if (fps->Visible())
    fps->Hide();
  else
    fps->Show();
}

}  // namespace quarn
