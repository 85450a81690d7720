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

// The build indices of the listed GUI scenes; entries of the wrong shape are skipped.
std::vector<int> Gui::ListedSceneIndices() {
  std::vector<int> indices;
  const eng::Json* list = eng::Engine::Current().Assets().Data(std::string(ViewListPath));
  if (!list || !list->is_object()) return indices;
  const auto scenes = list->find("Scenes");
  if (scenes == list->end() || !scenes->is_array()) return indices;
  for (const eng::Json& entry : *scenes) {
    if (!entry.is_object()) continue;
    const auto index = entry.find("BuildIndex");
    if (index != entry.end() && index->is_number_integer()) indices.push_back(index->get<int>());
  }
  return indices;
}

eng::Routine Gui::LoadRoutine() {
  co_await eng::NextFrame{};
  eng::Scenes& scenes = eng::Engine::Current().GetScenes();
  std::vector<eng::AsyncOp> pending;
  for (int index : ListedSceneIndices()) {
    const std::string* name = scenes.NameOf(index);
    if (name && !scenes.IsLoaded(*name)) pending.push_back(scenes.LoadAdditiveAsync(index));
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
    co_await eng::NextFrame{};
  }
  runOnReadyRoutine_ = {};
}

void Gui::SetOnlyTouchView(eng::Component* view) {
  onlyTouchView_ = view;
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
