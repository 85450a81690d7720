/*
 * Sets a view up once, then shows, hides and animates it. Set-up sorts the direct children into
 * sequences, kept by name, and content, which Show and Hide switch; a view without a parent object
 * then registers with the Gui or, as the lone scene, builds a test one. One sequence at a time is
 * the current one, held in lastSequence_ with its end action, which runs from OnFrame at the last
 * frame or from StopCurrentSequence when cut short. The Single methods play beside it and leave
 * both fields alone. Bounds are only as fresh as the last UpdateBounds.
 */
#include "game/gui/GuiView.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/Log.hpp"
#include "engine/base/Mathx.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/core/GameInput.hpp"
#include "game/gui/BoundingBox.hpp"
#include "game/gui/FTypeTextMeshEvent.hpp"
#include "game/gui/Gui.hpp"

namespace quarn {

// "IntroSequence" gives "Intro", "Intro" stays as it is, and a bare "Sequence" gives an empty
// name.
std::string GuiView::SequenceName(std::string_view name) {
  constexpr std::string_view suffix = "Sequence";
  if (name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
    name.remove_suffix(suffix.size());
  return std::string(name);
}

void GuiView::OnCreate() {
  Setup();
}

// OnCreate and Init both lead here, and the flag lets only the first call through. Children are
// collected before registration because registering under a Gui hides the view, and Hide works on
// the collected content.
void GuiView::Setup() {
  if (initialized_) return;
  initialized_ = true;
  eng::SceneObject& o = Owner();
  collider2D_ = o.Get<eng::BoxCollider2D>();
  eng::Collider* any = o.Get<eng::Collider>();
  // The general lookup can return a 2D collider as well, so only a 3D one is kept here; the 2D box
  // already has its own reference.
  collider_ = any && !any->Is2D() ? any : nullptr;
  FindParent();
  CollectChildren();
  ApplyBoundingBox();
  if (!o.Parent()) RegisterWithRoot();
}

void GuiView::ApplyBoundingBox() {
  std::function<void(eng::SceneObject&)> visit = [&](eng::SceneObject& o) {
    for (auto& c : o.Components())
      if (auto* b = dynamic_cast<BoundingBox*>(c.get()); b && !c->Dead() && b->Enabled()) b->Apply();
    for (eng::SceneObject* child : o.Children())
      if (!child->Dead()) visit(*child);
  };
  visit(Owner());
}

void GuiView::FindParent() {
  for (eng::SceneObject* p = Owner().Parent(); p; p = p->Parent())
    if (GuiView* v = p->Get<GuiView>()) {
      parent_ = v;
      return;
    }
}

// Serves a view that was set up before it stood under another view. A parent already found is
// kept, even when the object moves.
void GuiView::OnParentChanged() {
  if (!parent_) FindParent();
}

void GuiView::CollectChildren() {
  for (eng::SceneObject* child : Owner().Children()) {
    if (child->Dead()) continue;
    if (eng::Sequence* s = child->Get<eng::Sequence>()) {
      // Two children whose names reduce to the same sequence name, such as "Intro" and
      // "IntroSequence", share one entry, and the later child wins.
      sequences_[SequenceName(child->Name())] = s;
      // The interface's sounds follow the interface's volume unless a timeline names its own group.
      if (s->SoundGroup.empty()) s->SoundGroup = SoundGroup;
      s->Init();
      AddTypewriters(*s);
      // Sequence objects rest inactive; the play and positioning methods switch them on.
      child->SetActive(false);
    } else {
      children_.push_back(child);
    }
  }
}

// The game's own events among a timeline's records: typewriter texts.
void GuiView::AddTypewriters(eng::Sequence& s) {
  bool added = false;
  for (const eng::Sequence::RawEvent& e : s.RawEvents()) {
    auto target = e.data.find("typeText");
    if (target == e.data.end() || !target->is_string()) continue;
    // The text object is looked up from this view's object, not from the sequence's.
    auto event = std::make_unique<FTypeTextMeshEvent>(Owner().Child(target->get<std::string>()));
    event->Frame = e.frame;
    const auto seconds = e.data.find("seconds");
    // Without a numeric length the text takes one second; a negative one, say -2, becomes 0.
    event->Length =
        seconds != e.data.end() && seconds->is_number() ? std::max(0.0f, seconds->get<float>()) : 1.0f;
    s.AddEvent(std::move(event));
    added = true;
  }
  // Init ran before these events were added, so it runs again.
  if (added) s.Init();
}

void GuiView::RegisterWithRoot() {
  eng::Engine& engine = Owner().GetEngine();
  if (Gui::HasInstance()) {
    const eng::Scene* scene = Owner().GetScene();
    Gui::Instance().Registry().Register(scene ? std::string_view(scene->Name()) : std::string_view(), *this);
    Gui::Instance().Adopt(*this);
    // Registered screens start hidden and wait for Show or ShowAnimated.
    Hide();
    return;
  }
  // The test root is for a single loaded scene; with several, a view that finds no Gui stays
  // unregistered.
  if (engine.GetScenes().Count() != 1) return;
  // A GUI scene opened on its own: give it a root and a camera so it can be looked at.
  eng::Log::Info("Create test Gui", this);
  eng::SceneObject& root = engine.CreateObject("Gui");
  root.Add<Gui>();
  eng::SceneObject& cameraObject = engine.CreateObject("GuiCamera", &root);
  cameraObject.GetTransform().SetPosition(Owner().GetTransform().Position() + eng::Vec3{0, 0, -15});
  auto& camera = cameraObject.Add<eng::Camera>();
  camera.CullingMask = eng::Engine::LayerMask(Gui::kUILayer);
  root.Get<Gui>()->GuiCamera = &camera;
  Owner().SetParent(&root);
  StartRoutine(ShowAnimatedInNextFrame());
}

void GuiView::OnStart() {}

// Runs the end action once the current sequence has stopped at its end. A sequence paused short of
// its Length fails the frame test, so its action waits.
void GuiView::OnFrame() {
  eng::Sequence* s = lastSequence_.Get();
  if (s && !s->IsPlaying() && s->CurrentFrame() >= s->Length && onSequenceEnd_) {
    // Moved out and cleared first, because the action may call Play, which stores a new one.
    Action end = std::move(onSequenceEnd_);
    onSequenceEnd_ = nullptr;
    end();
  }
}

// ---------------------------------------------------------------- visibility

void GuiView::SetTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (eng::BoxCollider2D* c = collider2D_.Get()) c->SetEnabled(enabled);
}

// One view with touch off blocks the views below it, whatever their own flags say.
bool GuiView::TouchEnabledInHierarchy() const {
  for (const GuiView* v = this; v; v = v->Parent())
    if (!v->touchEnabled_) return false;
  return true;
}

void GuiView::SetVisible(bool visible) {
  visible_ = visible;
  NotifyInput();
}

// Game input is on unless a Gui is active, so a change of visibility asks again.
void GuiView::NotifyInput() {
  if (GameInput::HasInstance())
    GameInput::Instance().SetEnabled(!(Gui::HasInstance() && Gui::Instance().Active()));
}

bool GuiView::IsPlaying() const {
  const eng::Sequence* s = lastSequence_.Get();
  return s && s->IsPlaying();
}

// Gives back the touch that HideAnimated took away, and turns all content on, including children
// that were switched off one by one.
void GuiView::Show() {
  SetTouchEnabled(true);
  hiding_ = false;
  SetVisible(true);
  for (auto& c : children_)
    if (eng::SceneObject* o = c.Get()) o->SetActive(true);
}

void GuiView::Hide() {
  hiding_ = false;
  SetVisible(false);
  for (auto& c : children_)
    if (eng::SceneObject* o = c.Get()) o->SetActive(false);
}

void GuiView::ShowAnimated() {
  // An Outro still running has Hide as its end action. Stopping it here lets that Hide happen
  // before Show; otherwise Play("Intro") would stop it after Show and hide the view again.
  if (hiding_) StopCurrentSequence();
  Show();
  if (HasSequence("Intro")) Play("Intro");
}

// A second call during the Outro does nothing, so the Outro is not restarted. Until Hide runs at
// its end, the view still counts as visible but takes no touches.
void GuiView::HideAnimated() {
  if (!visible_ || hiding_) return;
  hiding_ = true;
  SetTouchEnabled(false);
  // Checked here because Play drops the end action of a missing sequence, and the view would then
  // never hide.
  if (!HasSequence("Outro")) {
    Hide();
    return;
  }
  Play("Outro", [this] { Hide(); });
}

eng::Routine GuiView::ShowAnimatedInNextFrame() {
  co_await eng::NextFrame{};
  ShowAnimated();
}

bool GuiView::OnTouchBegan(int, eng::Vec3) {
  return false;
}
bool GuiView::OnTouchEnded(int, eng::Vec3, bool) {
  return false;
}
void GuiView::OnTouchCancel(int) {}
void GuiView::OnHoverBegan(eng::Vec3) {}
void GuiView::OnHoverEnded(eng::Vec3) {}

// ---------------------------------------------------------------- sequences

eng::Sequence* GuiView::FindSequence(std::string_view name) const {
  auto it = sequences_.find(name);
  return it == sequences_.end() ? nullptr : it->second.Get();
}

// A missing sequence is logged when the caller insists or a Gui exists; null comes back either
// way.
eng::Sequence* GuiView::Lookup(std::string_view name, bool logAlways) {
  eng::Sequence* s = FindSequence(name);
  if (!s && (logAlways || Gui::HasInstance()))
    eng::Log::Error("Trying to play sequence " + std::string(name) + " in " + Owner().Name(), this);
  return s;
}

// The previous sequence's end action runs first, inside StopCurrentSequence, before the new
// sequence is looked up. If the name is unknown, no sequence is current afterwards and the new end
// action is discarded without being called.
void GuiView::Play(std::string_view name, Action onSequenceEnd) {
  StopCurrentSequence();
  eng::Sequence* s = Lookup(name, false);
  lastSequence_ = s;
  if (!s) return;
  onSequenceEnd_ = std::move(onSequenceEnd);
  s->Owner().SetActive(true);
  s->Stop();
  s->Play();
}

eng::Routine GuiView::PlayInRoutine(std::string name) {
  // Shared, so an end action that runs after this routine died writes to live memory.
  auto finished = std::make_shared<bool>(false);
  Play(name, [finished] { *finished = true; });
  // The name was unknown and Play dropped the end action, so waiting would never finish.
  if (!lastSequence_) co_return;
  while (!*finished) co_await eng::NextFrame{};
}

// Ends the current sequence early and still runs its end action, so a routine waiting in
// PlayInRoutine goes on.
void GuiView::StopCurrentSequence() {
  eng::Sequence* s = lastSequence_.Get();
  if (!s) return;
  s->Stop();
  s->Owner().SetActive(false);
  // The current state is cleared before the action runs, so an action that calls Play or stops
  // again starts from nothing and is not run twice.
  lastSequence_ = nullptr;
  Action end = std::move(onSequenceEnd_);
  onSequenceEnd_ = nullptr;
  if (end) end();
}

void GuiView::PauseCurrentSequence() {
  if (eng::Sequence* s = lastSequence_.Get()) s->Pause();
}

void GuiView::ResumeCurrentSequence() {
  if (eng::Sequence* s = lastSequence_.Get()) s->Resume();
}

// Shows one still frame of a sequence and makes it the current one, after ending the previous one
// with its action. A negative frame stands for the last. An unknown name is logged even without a
// Gui.
void GuiView::PositionCurrent(std::string_view name, int frame) {
  StopCurrentSequence();
  eng::Sequence* s = Lookup(name, true);
  lastSequence_ = s;
  if (!s) return;
  s->Owner().SetActive(true);
  s->Stop();
  s->SetFrame(frame < 0 ? s->Length : frame);
}

void GuiView::GoToFirstFrame(std::string_view name) {
  PositionCurrent(name, 0);
}

void GuiView::GoToLastFrame(std::string_view name) {
  PositionCurrent(name, -1);
}

// Rounds to the nearest frame, halves to the even one: a Length of 10 gives frame 2 for 0.25 (2.5)
// and frame 8 for 0.75 (7.5). An unknown name is passed on with frame 0, so that PositionCurrent
// logs it.
void GuiView::GoToFrameProportional(std::string_view name, float a) {
  const eng::Sequence* s = FindSequence(name);
  PositionCurrent(name, s ? int(eng::Mathx::RoundHalfEven(float(s->Length) * a)) : 0);
}

// Plays without becoming the current sequence: it takes no end action, and StopSingle is its
// counterpart.
void GuiView::PlaySingle(std::string_view name) {
  if (eng::Sequence* s = Lookup(name, false)) {
    s->Owner().SetActive(true);
    s->Play();
  }
}

void GuiView::StopSingle(std::string_view name) {
  if (eng::Sequence* s = Lookup(name, false)) {
    s->Stop();
    s->Owner().SetActive(false);
  }
}

void GuiView::GoToLastFrameSingle(std::string_view name) {
  if (eng::Sequence* s = Lookup(name, true)) {
    s->Owner().SetActive(true);
    s->Stop();
    s->SetFrame(s->Length);
  }
}

bool GuiView::HasSequence(std::string_view name) const {
  return FindSequence(name) != nullptr;
}

// True only when the named sequence is the current one; IsPlayingSingle asks the sequence itself,
// however it was started.
bool GuiView::IsPlayingSequence(std::string_view name) const {
  const eng::Sequence* s = lastSequence_.Get();
  return s && s->IsPlaying() && s == FindSequence(name);
}

bool GuiView::IsPlayingSingle(std::string_view name) const {
  const eng::Sequence* s = FindSequence(name);
  return s && s->IsPlaying();
}

// ---------------------------------------------------------------- geometry

eng::Aabb GuiView::ColliderBounds() const {
  if (const eng::BoxCollider2D* c = collider2D_.Get()) return c->WorldBounds();
  if (const eng::Collider* c = collider_.Get()) return c->WorldBounds();
  return {};
}

// The rectangle goes to OffScreen when the view has no collider, when either collider it has is
// disabled, or when a corner lies nearer than the near plane. SetTouchEnabled(false) on a view
// with a 2D box therefore also moves its rectangle away at the next update.
void GuiView::UpdateBounds(const eng::Camera& camera) {
  const eng::Aabb off{{OffScreen, OffScreen, OffScreen}, {OffScreen, OffScreen, OffScreen}};
  const eng::Collider* c2 = collider2D_.Get();
  const eng::Collider* c3 = collider_.Get();
  if ((!c2 && !c3) || (c2 && !c2->Enabled()) || (c3 && !c3->Enabled())) {
    bounds_ = off;
    return;
  }
  const eng::Aabb world = ColliderBounds();
  const eng::Vec3 a = camera.WorldToScreenPoint(world.min), b = camera.WorldToScreenPoint(world.max);
  if (a.z < camera.NearClip || b.z < camera.NearClip) {
    bounds_ = off;
    return;
  }
  // The projected corners may come in either order, hence the absolute sizes: (300, 50) and (100,
  // 150) give centre (200, 100) and size 200 by 100.
  const eng::Vec3 centre{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
  const eng::Vec3 size{std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)};
  bounds_ = eng::Aabb::FromCenterSize(centre, size);
}

void GuiView::Describe(eng::TypeBuilder<GuiView>& t) {
  t.Name("GuiView").Base<eng::Component>();
  t.Field("ZIndex", &GuiView::ZIndex);
  t.Runtime("Visible", &GuiView::visible_);
  t.Runtime("Hiding", &GuiView::hiding_);
}

}  // namespace quarn
