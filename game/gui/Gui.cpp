/*
 * Loads the GUI scenes and holds back queued work until they are in. Load starts LoadRoutine,
 * which sets ready_ near its end; RunOnReadyRoutine polls that flag once a frame and then drains
 * actions_. The platform flags are derived from the engine's platform profile, and Active combines
 * the touch flag with the view last passed to SetOnlyTouchView.
 */
#include "game/gui/Gui.hpp"

#include <vector>

#include "engine/assets/AssetDb.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/core/GameInput.hpp"

namespace quarn {

namespace {
const eng::PlatformProfile& Profile() {
  return eng::Engine::Current().Config().profile;
}
}  // namespace

bool Gui::Android() {
  const eng::TargetOs os = Profile().os;
  return os == eng::TargetOs::Android || os == eng::TargetOs::AndroidTv;
}
bool Gui::iOS() {
  return Profile().os == eng::TargetOs::Ios;
}
bool Gui::AppleTV() {
  return Profile().os == eng::TargetOs::AppleTv;
}
// An Android system counts by its lack of touch, so one reporting the plain Android value can be a
// TV too.
bool Gui::AndroidTV() {
  return Android() && TV();
}
bool Gui::TV() {
  return !Profile().touchSupported;
}

void Gui::OnStart() {
  enabled_ = true;
}

void Gui::Load() {
  StartRoutine(LoadRoutine());
}

eng::Routine Gui::LoadRoutine() {
  co_await eng::NextFrame{};
  eng::Engine& engine = eng::Engine::Current();
  // The loads are all requested before the first is awaited, so they can overlap. A missing list
  // or a malformed entry is passed over, and the GUI still becomes ready.
  std::vector<eng::AsyncOp> pending;
  if (const eng::Json* list = engine.Assets().Data("gui/GuiViewList.json")) {
    const eng::Json* scenes = list->is_object() && list->contains("Scenes") ? &(*list)["Scenes"] : nullptr;
    for (const eng::Json& entry : scenes && scenes->is_array() ? *scenes : eng::Json::array()) {
      if (!entry.is_object() || !entry.contains("BuildIndex") || !entry["BuildIndex"].is_number_integer())
        continue;
      const int index = entry["BuildIndex"].get<int>();
      const std::string* name = engine.GetScenes().NameOf(index);
      if (name && !engine.GetScenes().IsLoaded(*name))
        pending.push_back(engine.GetScenes().LoadAdditiveAsync(index));
    }
  }
  for (const eng::AsyncOp& op : pending) co_await op;
  co_await eng::NextFrame{};
  ready_ = true;
  // The views that may stay up during a run are known once the views exist.
  launchViewsFilled_ = true;
}

void Gui::RunOnReady(Action action) {
  actions_.push_back(std::move(action));
  if (!runOnReadyRoutine_.Running()) runOnReadyRoutine_ = StartRoutine(RunOnReadyRoutine());
}

eng::Routine Gui::RunOnReadyRoutine() {
  while (!ready_) co_await eng::NextFrame{};
  while (!actions_.empty()) {
    Action action = actions_.front();
    action();
    actions_.pop_front();
    // The wait comes before the next empty test, so work queued by the last action or during this
    // frame is still run by this loop.
    co_await eng::NextFrame{};
  }
  runOnReadyRoutine_ = {};
}

void Gui::SetOnlyTouchView(eng::Component* view) {
  onlyTouchView_ = view;
  // Active reads the view just stored, so the assignment has to come first.
  if (GameInput::HasInstance()) GameInput::Instance().SetEnabled(!Active());
}

bool Gui::Active() const {
  if (Touchable() || !launchViewsFilled_) return false;
  // Visible views outside the launch set count too once views exist.
  const eng::Component* only = onlyTouchView_.Get();
  return only && only->Owner().ActiveInTree();
}

void Gui::Describe(eng::TypeBuilder<Gui>& t) {
  t.Name("Gui").Base<SceneSingleton<Gui>>();
  t.Runtime("Ready", &Gui::ready_);
}

}  // namespace quarn
