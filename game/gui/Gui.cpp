/*
 * Runs the GUI's frame: it turns touches, mouse, keys and controller into calls on views, tracks
 * the focused view and loads the GUI scenes. A hit test finds the view under a screen point, and a
 * touch climbs from there through the parents until one accepts it, with CanTouch deciding who may
 * be asked. A grab in the touch records ties a finger to a view and meanwhile holds off new
 * touches. Work that needs the loaded scenes goes through RunOnReady, which waits for LoadRoutine.
 */
#include "game/gui/Gui.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/AssetDb.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/input/ControllerMap.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/core/GameInput.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiScroll.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/SystemLanguage.hpp"

namespace quarn {

namespace {
const eng::PlatformProfile& Profile() {
  return eng::Engine::Current().Config().profile;
}
// The largest single-precision value below 0.5: a cone of about 60 degrees either side.
constexpr float ConeDot = 0.49999997f;
// Active does not count these views, so they can be visible while the game keeps its input.
constexpr std::string_view LaunchViewNames[] = {
    "ComboView",           "ItemsView",           "InGameMissionCompleteView", "InGameStatsView",
    "InGameStoreItemView", "MissionsView",        "MissionTextTemplate",       "PauseButtonView",
    "TutorialView",        "CharacterDealMessage"};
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
// Decided by touch support alone, whatever the system, so any profile without touch takes the TV
// path in OnFrame.
bool Gui::TV() {
  return !Profile().touchSupported;
}

eng::Vec3 Gui::DirectionToVector(Direction d) {
  switch (d) {
    case Direction::Left:
      return {-1, 0, 0};
    case Direction::Right:
      return {1, 0, 0};
    case Direction::Down:
      return {0, -1, 0};
    case Direction::Up:
      // Up shares the final return, which also covers a value outside the enum.
      break;
  }
  return {0, 1, 0};
}

Gui::Gui() = default;
Gui::~Gui() = default;

void Gui::RegisterLayers(eng::Engine& engine) {
  const std::pair<int, const char*> table[] = {
      {kGuiLayer, "Gui"}, {kUILayer, "UI"}, {kUISingleLayer, "UISingle"}};
  // A name that already has a layer keeps it, so the constants are only defaults and layers are
  // looked up by name elsewhere.
  for (auto& [layer, name] : table)
    if (engine.LayerFromName(name) < 0) engine.SetLayerName(layer, name);
}

void Gui::OnCreate() {
  SceneSingleton<Gui>::OnCreate();
  eng::Engine& engine = Owner().GetEngine();
  RegisterLayers(engine);
  touches_.reserve(10);
  buttonList_.reserve(64);
  // Headless runs reproduce whatever the desktop's language: only a real window asks for it.
  const bool window = engine.Config().backend == eng::BackendKind::Sdl;
  texts_ = std::make_unique<Localization>(engine, window ? SystemLanguage::Detect() : std::string());
  painter_ = std::make_unique<GuiPainter>(*this);
}

void Gui::OnStart() {
  enabled_ = true;
  eng::Engine& engine = Owner().GetEngine();
  guiLayer_ = engine.LayerFromName("Gui");
  if (guiLayer_ < 0) guiLayer_ = kGuiLayer;
  controllerPlayer_ = &engine.Controllers();
  if (!GuiCamera) GuiCamera = Owner().GetInChildren<eng::Camera>(eng::IncludeInactive::Yes);
  if (painter_) painter_->FollowCamera();
}

void Gui::OnDestroy() {
  // The painter goes first, while the texts and the Gui it was built on still exist.
  painter_.reset();
  texts_.reset();
  SceneSingleton<Gui>::OnDestroy();
}

void Gui::Load() {
  StartRoutine(LoadRoutine());
}

// The build indices of the listed GUI scenes; entries of the wrong shape are skipped.
std::vector<int> Gui::ListedSceneIndices() {
  // A list that is absent or malformed gives an empty result, so LoadRoutine loads nothing and
  // still becomes ready.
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
  // All loads are started before the first is awaited, so they can overlap instead of queuing one
  // behind the other.
  std::vector<eng::AsyncOp> pending;
  for (int index : ListedSceneIndices()) {
    const std::string* name = scenes.NameOf(index);
    if (name && !scenes.IsLoaded(*name)) pending.push_back(scenes.LoadAdditiveAsync(index));
  }
  for (const eng::AsyncOp& op : pending) co_await op;
  co_await eng::NextFrame{};
  // Releases the actions waiting in RunOnReadyRoutine. The launch views are filled before this
  // routine gives up control, so no queued action finds the Gui ready without them.
  ready_ = true;
  FillLaunchViews();
}

void Gui::FillLaunchViews() {
  launchViews_.clear();
  for (std::string_view name : LaunchViewNames)
    if (GuiView* v = views_.Get(name)) launchViews_.push_back(v);
  launchViewsFilled_ = true;
}

void Gui::RunOnReady(Action action) {
  actions_.push_back(std::move(action));
  // One routine serves the whole queue, so actions run in the order they were added, even those
  // added once the Gui is ready.
  if (!runOnReadyRoutine_.Running()) runOnReadyRoutine_ = StartRoutine(RunOnReadyRoutine());
}

eng::Routine Gui::RunOnReadyRoutine() {
  while (!ready_) co_await eng::NextFrame{};
  // Runs one action per frame. The action stays at the front until it returns, so one that queues
  // another adds it behind itself and this same loop picks it up.
  while (!actions_.empty()) {
    Action action = actions_.front();
    action();
    actions_.pop_front();
    co_await eng::NextFrame{};
  }
  runOnReadyRoutine_ = {};
}

// Asks only the direct children that carry a view; views deeper in the tree are not called from
// here.
void Gui::HideAll() {
  for (eng::SceneObject* child : Owner().Children())
    if (!child->Dead())
      if (GuiView* v = child->Get<GuiView>()) v->Hide();
}

void Gui::RefreshInput() {
  if (!enabled_) return;  // input is held off; see GuiView::NotifyInput
  // Game input is on exactly when Active is false. The result is not kept up to date by itself, so
  // whatever changes Active has to call this again, as SetOnlyTouchView does.
  if (GameInput::HasInstance()) GameInput::Instance().SetEnabled(!Active());
}

void Gui::SetOnlyTouchView(GuiView* view) {
  onlyTouchView_ = view;
  RefreshInput();
}

void Gui::SetOnlyVisibleView(GuiView* view) {
  eng::Engine& engine = Owner().GetEngine();
  const int ui = engine.LayerFromName("UI"), single = engine.LayerFromName("UISingle");
  // The previous view goes back to the UI layer first, so switching to another view or to null
  // leaves no tree behind in UISingle.
  if (GuiView* old = onlyVisibleView_.Get()) engine.SetLayerTree(old->Owner(), ui, single);
  eng::Camera* camera = GuiCamera.Get();
  if (view) {
    // Moves the view's tree to a layer of its own and lets the camera draw that layer alone. The
    // other views vanish from the picture without being hidden.
    engine.SetLayerTree(view->Owner(), single, ui);
    if (camera) camera->CullingMask = eng::Engine::LayerMask(single);
  } else if (camera) {
    camera->CullingMask = eng::Engine::LayerMask(ui);
  }
  onlyVisibleView_ = view;
}

bool Gui::Active() const {
  // Until the launch views are known, a visible one could not be told from a window, so nothing
  // counts as active yet.
  if (Touchable() || !launchViewsFilled_) return false;
  for (const eng::Ref<GuiView>& ref : views_.All()) {
    const GuiView* v = ref.Get();
    if (!v || !v->Visible()) continue;
    bool launch = false;
    for (const eng::Ref<GuiView>& l : launchViews_) launch = launch || l.Get() == v;
    if (!launch) return true;
  }
  // A view that holds touch for itself makes the Gui active even if it is a launch view, as long
  // as its object is active.
  const GuiView* only = onlyTouchView_.Get();
  return only && only->Owner().ActiveInTree();
}

// ---------------------------------------------------------------- touch records

Gui::Touch& Gui::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.Id == id) return t;
  // A record is only reserved while it holds a grab; a free one of another finger is taken over.
  for (Touch& t : touches_)
    if (!t.Grab) {
      t = Touch{id, nullptr, {}};
      return t;
    }
  // Growing the list can move its records, so a reference from an earlier FindTouch must not be
  // kept across another call.
  touches_.push_back(Touch{id, nullptr, {}});
  if (touches_.size() > size_t(TouchWarningCount))
    eng::Log::Error("Touches array is too large: " + std::to_string(touches_.size()) + " items.", this);
  return touches_.back();
}

void Gui::CancelGrabTouches() {
  for (size_t i = 0; i < touches_.size(); ++i)
    if (GuiView* v = touches_[i].Grab.Get()) {
      // Cleared before the view is told, so this record no longer counts as a grab while
      // OnTouchCancel runs.
      touches_[i].Grab = nullptr;
      v->OnTouchCancel(int(i));
    }
}

bool Gui::IsGrabbing(const GuiView& view) const {
  for (const Touch& t : touches_)
    if (t.Grab.Get() == &view) return true;
  return false;
}

bool Gui::IsGrabbingAny() const {
  for (const Touch& t : touches_)
    if (t.Grab) return true;
  return false;
}

// ---------------------------------------------------------------- hit test

bool Gui::CanTouch(const GuiView& view) const {
  if (!enabled_ || !view.TouchEnabledInHierarchy()) return false;
  // With such a view set, only it and its descendants pass: the climb from the asked view has to
  // reach it.
  const GuiView* only = onlyTouchView_.Get();
  if (!only) return true;
  for (const GuiView* v = &view; v; v = v->Parent())
    if (v == only) return true;
  return false;
}

// Takes the touchable view with the smallest z among the hits on the GUI layer. The secondary
// camera is tried only when that finds nothing, so the GUI always covers what lies behind it.
GuiView* Gui::FindViewInPosition(eng::Vec3 point) {
  eng::Camera* camera = GuiCamera.Get();
  eng::Engine& engine = Owner().GetEngine();
  if (camera) {
    const eng::Ray ray = camera->ScreenPointToRay({point.x, point.y});
    const int n = eng::PhysicsWorld::Of(engine).Ray2Pick(ray, eng::Engine::LayerMask(guiLayer_),
                                                         eng::QueryTriggers::Hit, hits_.data(), MaxHits);
    GuiView* best = nullptr;
    float bestZ = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
      eng::Collider* c = hits_[size_t(i)].collider;
      if (!c) continue;
      GuiView* v = c->Owner().Get<GuiView>();
      if (!v || !CanTouch(*v)) continue;
      const float z = c->Owner().GetTransform().Position().z;
      // Of views at z -3 and -5 the one at -5 wins; at equal z the hit listed first stays.
      if (z < bestZ) {
        bestZ = z;
        best = v;
      }
    }
    if (best) return best;
  }
  if (eng::Camera* second = SecondaryCamera.Get()) {
    const eng::Ray ray = second->ScreenPointToRay({point.x, point.y});
    eng::RayHit hit;
    if (eng::PhysicsWorld::Of(engine).Ray3(ray, 100, ~0u, eng::QueryTriggers::Hit, &hit, 1) > 0 &&
        hit.collider)
      return hit.collider->Owner().Get<GuiView>();
  }
  return nullptr;
}

// ---------------------------------------------------------------- the frame

void Gui::OnFrame() {
  painter_->FollowCamera();
  // Parents the views waiting for adoption; one that has gained a parent in the meantime is left
  // where it is.
  if (!adopt_.empty()) {
    for (const eng::Ref<GuiView>& v : adopt_)
      if (GuiView* view = v.Get(); view && !view->Owner().Parent()) view->Owner().SetParent(&Owner(), true);
    adopt_.clear();
  }
  // On a TV the directions need a focused view to start from. Elsewhere TouchUpdate reads them
  // itself, with or without focus.
  if (TV()) {
    if (focusView_) ControllerDirections();
  } else {
    TouchUpdate();
  }
  BackButton();
  SubmitPress();
  SubmitRelease();
}

void Gui::ControllerDirections() {
  if (!controllerPlayer_) return;
  using A = eng::ControllerAction;
  if (controllerPlayer_->GetButtonDown(int(A::Left))) FocusNextButton(Direction::Left);
  if (controllerPlayer_->GetButtonDown(int(A::Right))) FocusNextButton(Direction::Right);
  if (controllerPlayer_->GetButtonDown(int(A::Down))) FocusNextButton(Direction::Down);
  if (controllerPlayer_->GetButtonDown(int(A::Up))) FocusNextButton(Direction::Up);
}

void Gui::TouchUpdate() {
  ControllerDirections();
  const eng::Input& input = Owner().GetEngine().GetInput();
  if (input.TouchCount() > 0) {
    supportsTouch_ = true;
    for (const eng::Touch& t : input.Touches()) {
      const eng::Vec3 p{t.position.x, t.position.y, 0};
      if (t.phase == eng::TouchPhase::Began) TouchBegan(t.fingerId, p);
      if (t.phase == eng::TouchPhase::Ended) TouchEnded(t.fingerId, p);
      FindTouch(t.fingerId).Position = p;
    }
  }
  if (input.TouchCount() == 0 && supportsTouch_) return;
  // Once a touch has been seen the mouse is ignored, so a finger that the input also reports as a
  // mouse is not handled twice.
  if (supportsTouch_) return;
  const eng::Vec3 mouse{input.MousePosition().x, input.MousePosition().y, 0};
  if (input.MouseButtonDown(0)) {
    TouchBegan(0, mouse);
    // Remembers the press, so that a release whose up event never arrived still ends the touch on
    // the first frame that finds the button up.
    mouseButtonDown_ = true;
  } else if (input.MouseButtonUp(0) || (mouseButtonDown_ && !input.MouseButton(0))) {
    TouchEnded(0, mouse);
    mouseButtonDown_ = false;
  }
  FindTouch(0).Position = mouse;
  HoverUpdate(mouse);
}

void Gui::TouchBegan(int id, eng::Vec3 position) {
  if (IsGrabbingAny()) return;  // no second touch starts while one is held
  GuiView* hit = FindViewInPosition(position);
  if (!hit) return;
  bool accepted = false;
  // A view that CanTouch bars is passed over, but the climb goes on to its parents.
  for (GuiView* v = hit; v && !accepted; v = v->Parent())
    if (CanTouch(*v)) accepted = v->OnTouchBegan(id, position);
  touchHandled_ = accepted;
}

void Gui::TouchEnded(int id, eng::Vec3 position) {
  GuiView* grab = FindTouch(id).Grab.Get();
  GuiView* under = FindViewInPosition(position);
  // The grabbing view hears of the end even when the finger has left it. The last argument below
  // tells each view whether it is the one under the finger.
  GuiView* start = grab ? grab : under;
  bool accepted = false;
  for (GuiView* v = start; v && !accepted; v = v->Parent())
    if (CanTouch(*v)) accepted = v->OnTouchEnded(id, position, v == under);
  touchHandled_ = accepted;
  // Looked up again because the handlers have run in between. The grab ends only after delivery,
  // so the view still holds it during OnTouchEnded.
  FindTouch(id).Grab = nullptr;
  touchHandled_ = false;
}

void Gui::HoverUpdate(eng::Vec3 position) {
  // Hover rests during a grab, so dragging across other views does not light them up.
  if (FindTouch(0).Grab) return;
  GuiView* now = FindViewInPosition(position);
  GuiView* old = hover_.Get();
  if (now == old) return;
  // The new view is told before the old one, and hover_ still names the old one during both calls.
  if (now) now->OnHoverBegan(position);
  if (old) old->OnHoverEnded(position);
  hover_ = now;
}

void Gui::BackButton() {
  const eng::Input& input = Owner().GetEngine().GetInput();
  const bool back = input.GetKeyDown(eng::Key::Escape) ||
                    (controllerPlayer_ && controllerPlayer_->GetButtonDown(int(eng::ControllerAction::Back)));
  if (!back) return;
  // A view that handles the button takes it whole. Only without one is the exit question shown,
  // and not a second time if it is already visible.
  if (GuiView* handler = FindMenuButtonHandler()) {
    handler->OnMenuButton();
    return;
  }
  GuiView* confirm = views_.Get("ConfirmExit");
  if (confirm && !confirm->Visible()) confirm->ShowAnimated();
}

void Gui::SubmitPress() {
  const eng::Input& input = Owner().GetEngine().GetInput();
  const bool press =
      input.GetKeyDown(eng::Key::Space) || (TV() && input.JoystickButtonDown(0)) ||
      (controllerPlayer_ && controllerPlayer_->GetButtonDown(int(eng::ControllerAction::Submit)));
  GuiView* focus = focusView_.Get();
  // Submit plays the part of touch 0 at the centre of the focused view. It goes straight to that
  // view, with no hit test and no climb to the parents.
  if (press && focus && focus->Owner().ActiveInTree()) focus->OnTouchBegan(0, focus->Bounds().Center());
}

void Gui::SubmitRelease() {
  const eng::Input& input = Owner().GetEngine().GetInput();
  const bool release =
      input.GetKeyUp(eng::Key::Space) || (TV() && input.JoystickButtonUp(0)) ||
      (controllerPlayer_ && controllerPlayer_->GetButtonUp(int(eng::ControllerAction::Submit)));
  if (!release) return;
  GuiView* focus = focusView_.Get();
  // An active focused view uses up the release, so the bomb button below is not pressed too. The
  // grab is cleared here because this path does not go through TouchEnded.
  if (focus && focus->Owner().ActiveInTree()) {
    focus->OnTouchEnded(0, focus->Bounds().Center(), true);
    FindTouch(0).Grab = nullptr;
    touchHandled_ = false;
    return;
  }
  // During play the submit button drops a bomb.
  if (GuiView* items = views_.Get("ItemsView"))
    if (eng::SceneObject* bombs = items->Owner().Child("BombsButton"))
      if (GuiButton* button = bombs->Get<GuiButton>(); button && bombs->ActiveInTree()) button->Press();
}

// ---------------------------------------------------------------- focus

void Gui::UpdateFocus(eng::Vec3 screenPoint) {
  // Pointing does not move the focus while touch 0 is held. Otherwise the focus follows the point
  // and becomes null where no view is.
  if (FindTouch(0).Grab) return;
  UpdateFocus(FindViewInPosition(screenPoint), false);
}

void Gui::UpdateFocus(GuiView* view, bool scrollEnabled) {
  GuiView* old = focusView_.Get();
  if (view == old) return;
  // Both calls come before focusView_ changes, whereas FocusChanged is raised after it, so its
  // listeners already find the new focus. An unchanged focus raises nothing.
  if (view) view->OnHoverBegan({});
  if (old) old->OnHoverEnded({});
  focusView_ = view;
  // Only the nearest scroll area is moved, starting the search with the view itself; outer ones
  // stay put.
  if (scrollEnabled && view)
    for (GuiView* v = view; v; v = v->Parent())
      if (auto* scroll = dynamic_cast<GuiScroll*>(v)) {
        scroll->ScrollToView(*view);
        break;
      }
  FocusChanged.Raise(view);
}

void Gui::CollectButtons(eng::SceneObject& object) {
  // An inactive or dead object cuts off its whole subtree.
  if (object.Dead() || !object.ActiveInTree()) return;
  for (auto& c : object.Components())
    if (!c->Dead())
      if (auto* b = dynamic_cast<GuiButton*>(c.get())) buttonList_.push_back(b);
  for (eng::SceneObject* child : object.Children()) CollectButtons(*child);
}

// Drops each button that lies wholly inside the bounds of one above it. A button spanning 2 to 8
// on both axes goes if a nearer one spans 0 to 10, while one spanning 8 to 12 stays because part
// of it shows.
void Gui::RemoveCoveredButtons() {
  for (size_t i = 0; i < buttonList_.size();) {
    GuiButton* b = buttonList_[i];
    const eng::Aabb& bb = b->Bounds();
    bool hidden = false;
    for (GuiButton* a : buttonList_) {
      // The strict comparison keeps a button from covering itself.
      const bool nearer2D = a->Owner().GetTransform().Position().z < b->Owner().GetTransform().Position().z &&
                            a->Collider2D() && b->Collider2D();
      // A button with a 2D collider lies above one that has only the other kind, whatever their z.
      const bool over3D = a->Collider2D() && !b->Collider2D() && b->Collider();
      if (!nearer2D && !over3D) continue;
      const eng::Aabb& ab = a->Bounds();
      if (ab.max.x >= bb.max.x && ab.max.y >= bb.max.y && ab.min.x <= bb.min.x && ab.min.y <= bb.min.y) {
        hidden = true;
        break;
      }
    }
    if (hidden)
      buttonList_.erase(buttonList_.begin() + std::ptrdiff_t(i));
    else
      ++i;
  }
}

// Gathers the buttons on screen, drops the covered ones and focuses the best-scoring one in the
// given direction. If none qualifies, the focus stays as it is.
void Gui::FocusNextButton(Direction direction) {
  eng::Camera* camera = GuiCamera.Get();
  if (!camera) return;
  eng::Engine& engine = Owner().GetEngine();
  const float w = float(engine.ScreenWidth()), h = float(engine.ScreenHeight());
  const eng::Aabb screen = eng::Aabb::FromCenterSize({w / 2, h / 2, 0}, {w, h, 0});
  buttonList_.clear();
  for (const eng::Ref<GuiView>& ref : views_.All())
    if (GuiView* v = ref.Get()) {
      const size_t first = buttonList_.size();
      CollectButtons(v->Owner());
      // Filters in place: kept buttons slide down over rejected ones and the resize cuts the tail.
      // Starting at first leaves the buttons of earlier views alone.
      size_t keep = first;
      for (size_t i = first; i < buttonList_.size(); ++i) {
        GuiButton* b = buttonList_[i];
        b->UpdateBounds(*camera);
        GuiScroll* scroll = b->Scroll();
        if (scroll) scroll->UpdateBounds(*camera);
        // A button scrolled out of sight still counts while its scroll area is on screen, because
        // UpdateFocus will scroll to it.
        if (b->Bounds().OverlapsXY(screen) || (scroll && scroll->Bounds().OverlapsXY(screen)))
          buttonList_[keep++] = b;
      }
      buttonList_.resize(keep);
    }
  // Read after the loop above, so a focused button that was collected there has fresh bounds. With
  // no focus the search starts from the middle of the screen.
  GuiView* focus = focusView_.Get();
  const eng::Vec3 reference = focus ? focus->Bounds().Center() : eng::Vec3{w / 2, h / 2, 0};
  RemoveCoveredButtons();
  const eng::Vec3 dir = DirectionToVector(direction);
  const bool vertical = direction == Direction::Up || direction == Direction::Down;
  GuiButton* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GuiButton* b : buttonList_) {
    eng::Vec3 d = b->Bounds().Center() - reference;
    d.z = 0;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Dividing by len turns the product into the cosine of the angle. Going right, an offset of
    // (10, 10) gives 0.71 and passes, while (10, 20) gives 0.45 and is skipped. The length test
    // keeps a button at the reference point from causing a division by zero.
    if (len <= 1e-5f || (d.x * dir.x + d.y * dir.y) / len < ConeDot) continue;
    if (!b->Focusable || !CanTouch(*b) || !b->TakesFocus()) continue;
    const float dx = std::abs(d.x), dy = std::abs(d.y);
    // Distance across the direction counts double. Going right, a button 100 away and level scores
    // 100 and beats one 60 across and 30 up, which scores 120.
    const float score = vertical ? dy + 2 * dx : dx + 2 * dy;
    if (score < bestScore && b != focus) {
      bestScore = score;
      best = b;
    }
  }
  if (best) UpdateFocus(best, true);
}

void Gui::TVTouchMove(eng::Vec3 p, eng::Vec2 delta) {
  // The reference moves only when a step is taken, so slow movement adds up. With delta.x at 50, a
  // move of 30 does nothing, and reaching 60 steps right and makes 60 the new reference. The
  // horizontal tests come first, so they win on a diagonal.
  const eng::Vec3 r = tvTouchReference_;
  if (p.x - r.x > delta.x)
    FocusNextButton(Direction::Right);
  else if (r.x - p.x > delta.x)
    FocusNextButton(Direction::Left);
  else if (r.y - p.y > delta.y)
    FocusNextButton(Direction::Down);
  else if (p.y - r.y > delta.y)
    FocusNextButton(Direction::Up);
  else
    return;
  tvTouchReference_ = p;
}

GuiView* Gui::FindMenuButtonHandler() const {
  if (!ready_) return nullptr;
  // The nearest handler from the focused view upwards wins, and the pause button is the fallback.
  // A null result sends BackButton on to the exit question.
  for (GuiView* v = focusView_.Get(); v; v = v->Parent())
    if (v->HandlesMenuButton()) return v;
  GuiView* pause = views_.Get("PauseButtonView");
  return pause && pause->HandlesMenuButton() ? pause : nullptr;
}

void Gui::Describe(eng::TypeBuilder<Gui>& t) {
  t.Name("Gui").Base<SceneSingleton<Gui>>();
  t.Field("GuiCamera", &Gui::GuiCamera);
  t.Field("SecondaryCamera", &Gui::SecondaryCamera);
  t.Field("TextLoop", &Gui::TextLoop);
  t.Runtime("Ready", &Gui::ready_);
}

}  // namespace quarn
