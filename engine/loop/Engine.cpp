/*
 * Runs a game frame as a sequence of phases (input, clocks, fixed steps, frame, animation, late,
 * output) and keeps the objects and components those phases call into. Activation leads through
 * RefreshTree to UpdateComponentState, which makes the lifecycle calls, queues OnStart and files
 * hooks in pending lists; the phases merge those lists and call the hooks in order. Destruction
 * has two stages: marking runs OnDisable and OnDestroy at once, while FreeDead releases the memory
 * in the output phase, so raw pointers in the lists stay valid until then. References go through
 * slots with a generation, so a stale one resolves to null. Called code finds its engine through
 * one global pointer, which RunFrame sets and restores.
 */
#include "engine/loop/Engine.hpp"

#include "engine/base/FramePool.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

#include "engine/assets/AssetDb.hpp"
#include "engine/audio/IAudioOut.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/RoutineScheduler.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/input/ControllerMap.hpp"
#include "engine/input/GestureKit.hpp"
#include "engine/input/InputState.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "engine/loop/Clock.hpp"
#include "engine/loop/EngineWallClock.hpp"
#include "engine/platform/CurlHttpClient.hpp"
#include "engine/platform/FilePrefs.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/scene/Scenes.hpp"
#include "engine/text/FontRegistry.hpp"
#include "engine/text/TextLayouter.hpp"

namespace eng {
namespace {
// One pointer for the whole process, with no lock. The constructor, destructor, RunFrame and
// PauseNow switch it, and the last two put the former value back.
Engine* gCurrent = nullptr;

// Phase timings are for measured runs only; they never feed the simulation.
using SteadyClock = std::chrono::steady_clock;
double MsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}
}  // namespace

const char* PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Idle:
      return "Idle";
    case Phase::Input:
      return "Input";
    case Phase::Clocks:
      return "Clocks";
    case Phase::Fixed:
      return "Fixed";
    case Phase::Frame:
      return "Frame";
    case Phase::Animation:
      return "Animation";
    case Phase::Late:
      return "Late";
    case Phase::Output:
      return "Output";
  }
  return "?";
}

// Gives null when no engine exists, so a reference that outlives its engine reads as empty instead
// of raising an error as Engine::Current() would.
Object* LookupRef(uint32_t slot, uint32_t generation) {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->LookupRef(slot, generation) : nullptr;
}

std::string ObjectToString(const Object* object) {
  return object ? object->ToString() : std::string("null");
}

namespace {
// Feeds the gesture kit at its place in the frame order, among the components.
class GestureKitDispatcher final : public ComponentOf<GestureKitDispatcher> {
 public:
  explicit GestureKitDispatcher(Engine& e) : engine_(&e) {}
  // Leaves engine_ null, which OnFrame dereferences; the instance put in the frame hooks is built
  // with the other constructor.
  GestureKitDispatcher() = default;
  void OnFrame() override { engine_->Gestures().Update(engine_->GetInput()); }
  static void Describe(TypeBuilder<GestureKitDispatcher>& t) {
    t.Name("GestureKitDispatcher").Base<Component>();
  }

 private:
  Engine* engine_ = nullptr;
};
}  // namespace

// The initialisers read config_, not the parameter, which has been moved from by then. previous_
// keeps the engine that was current, for the destructor to restore.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      previous_(gCurrent),
      screenWidth_(config_.screenWidth),
      screenHeight_(config_.screenHeight),
      dpi_(config_.dpi),
      input_(std::make_unique<InputState>(config_.screenWidth, config_.screenHeight, config_.dpi)),
      controllers_(std::make_unique<ControllerMap>()),
      gestures_(std::make_unique<GestureKit>()),
      mixer_(std::make_unique<Mixer>()) {
  // Set before the services below are built, so code in their constructors that asks for the
  // current engine gets this one.
  gCurrent = this;
  FramePool::Reserve(256, 64);
  manual_ = std::make_unique<ManualClock>();
  system_ = std::make_unique<SystemClock>();
  clock_ = config_.manualClock ? static_cast<IRealClock*>(manual_.get()) : system_.get();
  // Takes the starting point for the first frame's delta; without it that delta would be the
  // clock's whole reading.
  lastClockNow_ = clock_->Now();
  slots_.resize(1);  // slot 0 means "no object"
  slots_.reserve(4096);
  layerNames_.resize(32);
  layerNames_[0] = "Default";
  // Room is reserved up front so that ordinary play seldom grows these lists; fixed steps are
  // checked for heap allocations.
  fixedHooks_.entries.reserve(1024);
  frameHooks_.entries.reserve(1024);
  lateHooks_.entries.reserve(256);
  fixedHooks_.pending.reserve(256);
  frameHooks_.pending.reserve(256);
  lateHooks_.pending.reserve(64);
  random_.InitState(config_.seed);
  mainQueue_ = std::make_unique<MainThreadQueue>();
  routines_ = std::make_unique<RoutineScheduler>(*this);
  scenes_ = std::make_unique<Scenes>(*this);
  std::string content =
      config_.contentDir.empty() ? std::string(QUARN_SOURCE_DIR) + "/content" : config_.contentDir;
  assets_ = std::make_unique<AssetDb>(*this, content);
  graphics_ = std::make_unique<Graphics>();
  particles_ = std::make_unique<ParticleSystem>(*this);
  events_.reserve(64);
  deadObjects_.reserve(256);
  diedAlone_.reserve(64);
  pendingStarts_.reserve(256);
  DateTime start = DateTime::FromParts(2026, 6, 1, 12, 0, 0).value_or(DateTime::Min());
  if (auto parsed = DateTime::ParseInvariant(config_.wallClockStart)) {
    // An empty setting is not worth a warning; text that can't be parsed is, and both leave the
    // default in place.
    start = *parsed;
  } else if (!config_.wallClockStart.empty()) {
    Log::Warning("Unreadable start date '" + config_.wallClockStart + "', using the default");
  }
  wallClock_ = std::make_unique<EngineWallClock>(*this, start, config_.manualClock);
  // The dispatcher belongs to no object: it is always on and never found by searches.
  gestureDispatcher_ = std::make_unique<GestureKitDispatcher>(*this);
  // Having no owner, the dispatcher can't go through UpdateComponentState, which dereferences
  // owner_. Its flags are set by hand to what the lifecycle would leave, because RunHooks skips a
  // component that is not both effective and started.
  gestureDispatcher_->initialised_ = gestureDispatcher_->started_ = gestureDispatcher_->effective_ = true;
  // Id 0 sorts before any registered component of the same order, since instance ids start at 1.
  // Order -150 puts gestures ahead of components with the default order 0, so those read this
  // frame's gestures.
  frameHooks_.pending.push_back({gestureDispatcher_.get(), -150, 0});
  SetExecutionOrder(TypeOf<GestureKitDispatcher>(), {-150, 0});
}

// Built on first use from the asset root. A missing languages file only costs a warning: the
// registry is still returned, without the language fonts, and the load is not tried again.
FontRegistry& Engine::Fonts() {
  if (!fonts_) {
    fonts_ = std::make_unique<FontRegistry>(FontRegistry::StandardFolders(assets_->Root()));
    const std::string languages = "loc/LocalizationLanguages.json";
    if (!assets_->Exists(languages))
      Log::Warning("Can't find resource LocalizationLanguages");
    else if (const Json* doc = assets_->Data(languages))
      fonts_->LoadLanguages(*doc);
  }
  return *fonts_;
}

// The first call also builds the font registry through Fonts(), and the layouter keeps using it.
TextLayouter& Engine::Text() {
  if (!text_) text_ = std::make_unique<TextLayouter>(Fonts());
  return *text_;
}

HttpClient& Engine::Http() {
  if (!http_) http_ = std::make_unique<CurlHttpClient>(*mainQueue_);
  return *http_;
}

bool Engine::OpenLink(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  bool https = url.size() > scheme.size();
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
  // which a plain char can hold.
  for (size_t i = 0; https && i < scheme.size(); ++i)
    https = char(std::tolower(static_cast<unsigned char>(url[i]))) == scheme[i];
  // Refuses blanks and control characters (0x20 and below, and 0x7f), double quotes and
  // backslashes anywhere in the link.
  const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\\';
  });
  if (!https || !plain) {
    Log::Warning("Refused to open a link that is not a plain https address");
    return false;
  }
  return host_ && host_->OpenLink(std::string(url));
}

// The kind of store is chosen once, on first use, by whether a save folder is configured. The file
// store gets a pointer to the wall clock, so it must be gone before the clock is.
Prefs& Engine::GetPrefs() {
  if (!prefs_) {
    if (config_.saveDir.empty())
      prefs_ = std::make_unique<MemoryPrefs>();
    else
      prefs_ = std::make_unique<FilePrefs>(config_.saveDir, wallClock_.get());
  }
  return *prefs_;
}

const IWallClock& Engine::WallClock() const {
  return *wallClock_;
}

void Engine::AdvanceWallClock(double hours) {
  // Hours become seconds: 1.5 gives 5400.
  wallClock_->Advance(TimeSpan::FromSeconds(hours * 3600.0));
}

// Replaces and destroys any earlier client. Passing null drops it, and the next Http() call then
// makes the default one.
void Engine::SetHttpClient(std::unique_ptr<HttpClient> client) {
  http_ = std::move(client);
}

// The order matters: routines end before the objects that own them, and FreeDead runs while
// scenes_ still stands because it erases dead roots from the scenes' lists.
Engine::~Engine() {
  Engine* saved = gCurrent;
  gCurrent = this;  // lifecycle calls during teardown see this engine
  routines_->DestroyAll();
  scenes_->DestroyAll();
  FreeDead();
  routines_.reset();
  scenes_.reset();
  // Reset by hand because members are destroyed in reverse order of declaration, which would take
  // wallClock_ before the preferences that point to it.
  prefs_.reset();
  http_.reset();  // completes what is pending into the queue, which is dropped with the engine
  // If this engine was current, the one before it takes over; if another was, that one stays
  // current.
  gCurrent = saved == this ? previous_ : saved;
}

Engine& Engine::Current() {
  if (!gCurrent) RaiseError("There is no engine");
  return *gCurrent;
}

Engine* Engine::CurrentOrNull() {
  return gCurrent;
}

const Input& Engine::GetInput() const {
  return input_->Snapshot();
}

// Taking a new reading here keeps the difference between two clocks' origins out of the next
// delta. Going from a clock at 5 s to one at 100 s would otherwise add 95 s of real time.
void Engine::SetRealClock(IRealClock* clock) {
  clock_ = clock ? clock : (config_.manualClock ? static_cast<IRealClock*>(manual_.get()) : system_.get());
  lastClockNow_ = clock_->Now();
}

// ---------------------------------------------------------------- registries

void Engine::Register(Object& object) {
  // Instance ids count up and are not handed out again by this engine, whereas slots are reused.
  // That is why hook order can rely on the id as a unique tie-breaker.
  object.instanceId_ = nextInstanceId_++;
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot].object = &object;
  object.refSlot_ = slot;
  object.refGen_ = slots_[slot].generation;
}

// Raising the generation makes references already handed out miss: after slot 5 goes from
// generation 1 to 2, a lookup of (5, 1) gives null even when a new object sits there. The slot is
// not put on the free list here; FreeDead does that when the memory goes. A second call for the
// same object does nothing.
void Engine::Unregister(Object& object) {
  RefSlot& s = slots_[object.refSlot_];
  if (s.object != &object) return;
  s.object = nullptr;
  ++s.generation;
}

Object* Engine::LookupRef(uint32_t slot, uint32_t generation) const {
  if (slot == 0 || slot >= slots_.size()) return nullptr;
  const RefSlot& s = slots_[slot];
  return s.generation == generation ? s.object : nullptr;
}

// Affects components whose hooks are registered afterwards. Entries already in a hook list carry a
// copy of their order and keep it.
void Engine::SetExecutionOrder(const TypeInfo& type, ExecutionOrder order) {
  orders_[type.name] = order;
}

// Walks from the type up through its bases, so the nearest type with an order wins and a derived
// type inherits its base's order. With none found, both values are 0.
ExecutionOrder Engine::OrderOf(const TypeInfo& type) const {
  for (const TypeInfo* t = &type; t; t = t->base) {
    auto it = orders_.find(t->name);
    if (it != orders_.end()) return it->second;
  }
  return {};
}

// Probes the table from the hashed name address, wrapping from 255 to 0, and stops at an empty
// cell. That is sound because entries are never taken out of the table. The scan of the list then
// catches types the table has no room for.
const Engine::SingletonEntry* Engine::FindSingletonEntry(std::type_index type) const {
  const char* name = type.name();
  for (size_t i = SingletonHash(name), n = 0; n < SingletonTableSize; i = (i + 1) % SingletonTableSize, ++n) {
    const SingletonEntry* e = singletonTable_[i];
    if (!e) break;
    if (e->type.name() == name) return e;
  }
  // The same type may carry another copy of its name (one per shared library).
  for (const SingletonEntry& e : singletons_)
    if (e.type == type) return &e;
  return nullptr;
}

// Finds or adds the entry for a type. The returned reference stays good when later types are
// added, because push_back on a deque does not move its elements.
Component*& Engine::SingletonSlot(std::type_index type) {
  if (const SingletonEntry* e = FindSingletonEntry(type)) return const_cast<SingletonEntry*>(e)->component;
  // The all-ones stamp differs from the tree counter, which starts at 0, so a new entry does not
  // count as known absent before a search has been made.
  singletons_.push_back({type, nullptr, ~uint64_t(0)});
  // Half full at most, so a miss ends at an empty slot soon.
  if (singletonTableUsed_ < SingletonTableSize / 2) {
    size_t i = SingletonHash(type.name());
    while (singletonTable_[i]) i = (i + 1) % SingletonTableSize;
    singletonTable_[i] = &singletons_.back();
    ++singletonTableUsed_;
  }
  return singletons_.back().component;
}

// Keeps the address, not a copy, so the TypeInfo must outlive its use here. A later type with the
// same name replaces the earlier one.
void Engine::RegisterType(const TypeInfo& type) {
  types_[type.name] = &type;
}

const TypeInfo* Engine::FindType(std::string_view name) const {
  auto it = types_.find(std::string(name));
  return it == types_.end() ? nullptr : it->second;
}

void Engine::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= 32) return;
  layerNames_[layer] = std::move(name);
}

// Unnamed layers are skipped, so an empty name gives -1 and does not match the first unused layer.
// If two layers share a name, the lower index wins.
int Engine::LayerFromName(std::string_view name) const {
  for (int i = 0; i < 32; ++i)
    if (!layerNames_[i].empty() && layerNames_[i] == name) return i;
  return -1;
}

const std::string& Engine::LayerName(int layer) const {
  // The remainder keeps any index inside the 32 names: 33 reads layer 1, and -1 wraps to 31.
  return layerNames_[static_cast<size_t>(layer) % 32];
}

// An object on another layer keeps it, but the walk still goes below it. With onlyFrom 0 and layer
// 5, a chain of layers 0, 3, 0 becomes 5, 3, 5.
void Engine::SetLayerTree(SceneObject& obj, int layer, int onlyFrom) {
  if (obj.layer_ == onlyFrom) obj.layer_ = layer;
  for (SceneObject* child : obj.children_)
    if (!child->Dead()) SetLayerTree(*child, layer, onlyFrom);
}

// ---------------------------------------------------------------- objects and lifecycle

SceneObject& Engine::CreateObjectSilently(NameId name, SceneObject* parent, Scene* scene) {
  // Only links and ownership are set up here, so a caller can attach components and children
  // before ActivateTree runs their lifecycle. A given parent decides the scene, and the scene
  // argument then counts for nothing.
  auto owned = std::make_unique<SceneObject>(*this, name);
  SceneObject& obj = *owned;
  Register(obj);
  // The slot becomes the owner, which has to follow Register because that call picks the slot.
  slots_[obj.refSlot_].owned = std::move(owned);
  if (phase_ == Phase::Fixed) createdInFixedStep_ = true;
  if (parent) {
    obj.parent_ = parent;
    obj.scene_ = parent->scene_;
    obj.transform_.parent_ = &parent->transform_;
    parent->children_.push_back(&obj);
  } else {
    obj.scene_ = scene ? scene : &scenes_->Active();
    obj.scene_->roots_.push_back(&obj);
  }
  return obj;
}

SceneObject& Engine::CreateObject(NameId name, SceneObject* parent) {
  SceneObject& obj = CreateObjectSilently(name, parent, nullptr);
  ActivateTree(obj);
  return obj;
}

void Engine::ActivateTree(SceneObject& root) {
  RefreshTree(root);
}

// Registration comes first because RegisterHooks sorts by the instance id it assigns. On an object
// that is already active, OnCreate and OnEnable run before this returns.
void Engine::OnComponentAttached(Component& c) {
  ++treeStamp_;
  Register(c);
  if (phase_ == Phase::Fixed) createdInFixedStep_ = true;
  UpdateComponentState(c);
}

// Recomputes activity below root (parent first) and runs the lifecycle calls that changed.
void Engine::RefreshTree(SceneObject& root) {
  if (root.dead_) return;
  // Any refresh may bring a live component into view, so earlier "known absent" answers for
  // singletons stop being valid.
  ++treeStamp_;
  bool parentActive = root.parent_ ? root.parent_->activeInTree_ : true;
  // An object is active when its own flag and all those above it are set. The parent's stored
  // result already sums up its ancestors, which is why parents are refreshed first.
  bool now = parentActive && root.activeSelf_;
  bool was = root.activeInTree_;
  root.activeInTree_ = now;
  if (was && !now) {
    // Routines die with their owner's activity, before any OnDisable can start new ones.
    for (auto& c : root.components_)
      if (c->routineCount_ > 0) routines_->StopAllOwnedBy(*c);
  }
  RefreshObject(root);
  // Index loop: a lifecycle call may add children, which then join here.
  for (size_t i = 0; i < root.children_.size(); ++i) {
    if (root.dead_) return;
    SceneObject* child = root.children_[i];
    if (!child->dead_) RefreshTree(*child);
  }
}

// Indexes instead of iterators, because a lifecycle call may attach components and make the vector
// move.
void Engine::RefreshObject(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (object.dead_) return;
    UpdateComponentState(*object.components_[i]);
  }
}

// Brings one component in line with its flags and makes just the calls that the change requires.
// OnCreate runs once, when the owner is first active, even if the component itself is disabled;
// OnEnable and OnDisable follow the combined state; OnStart is queued for the next start pass.
void Engine::UpdateComponentState(Component& c) {
  if (c.dead_) return;
  SceneObject& o = *c.owner_;
  if (o.activeInTree_ && !c.initialised_) {
    // Set before the call, so a refresh from inside OnCreate does not run it a second time.
    c.initialised_ = true;
    RegisterHooks(c);
    Guard(&c, [&] { c.OnCreate(); });
    if (c.dead_ || o.dead_) return;
  }
  // Computed after OnCreate, which may have disabled the component or switched its object off.
  bool effective = c.initialised_ && c.enabled_ && o.activeInTree_ && !o.dead_;
  if (effective == c.effective_) return;
  c.effective_ = effective;
  if (effective) {
    Guard(&c, [&] { c.OnEnable(); });
    // OnEnable may have turned the component off again, so effective_ is read afresh. started_ is
    // never cleared, so enabling again later does not bring a second OnStart.
    if (!c.started_ && !c.startQueued_ && c.effective_) {
      c.startQueued_ = true;
      pendingStarts_.push_back(&c);
    }
  } else {
    Guard(&c, [&] { c.OnDisable(); });
  }
}

// Entries go to the pending lists, so a component made during a hook pass does not change the list
// being walked. The late hook shares the frame order.
void Engine::RegisterHooks(Component& c) {
  if (c.hooksRegistered_) return;
  c.hooksRegistered_ = true;
  const TypeInfo& type = c.Type();
  ExecutionOrder order = OrderOf(type);
  uint32_t id = c.InstanceId();
  if (type.hooks & kHookFixed) fixedHooks_.pending.push_back({&c, order.fixed, id});
  if (type.hooks & kHookFrame) frameHooks_.pending.push_back({&c, order.frame, id});
  if (type.hooks & kHookLate) lateHooks_.pending.push_back({&c, order.frame, id});
}

// The object is queued after its subtree has been marked, and a dead object is not queued twice. A
// child destroyed by its parent's teardown calls therefore stands before that parent in the list.
void Engine::Destroy(SceneObject& object) {
  if (object.dead_) return;
  MarkDead(object);
  deadObjects_.push_back(&object);
}

// Runs the teardown calls for a whole subtree while its memory still stands. The dead flag is set
// first, so code in those calls can't activate the object again, and the object's own slot is
// released last, so references to it still resolve during them. The index loops also reach
// components and children added meanwhile.
void Engine::MarkDead(SceneObject& object) {
  // Parent first: the object's components, then its children.
  object.dead_ = true;
  bool wasActive = object.activeInTree_;
  object.activeInTree_ = false;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.dead_) continue;
    if (c.routineCount_ > 0) routines_->StopAllOwnedBy(c);
    MarkComponentDead(c);
  }
  (void)wasActive;
  for (size_t i = 0; i < object.children_.size(); ++i) {
    SceneObject* child = object.children_[i];
    if (!child->dead_) MarkDead(*child);
  }
  Unregister(object);
}

void Engine::MarkComponentDead(Component& c) {
  c.dead_ = true;
  // Components of a dead object go with it; one removed on its own leaves its object to sweep.
  if (c.owner_ && !c.owner_->dead_) {
    componentsDied_ = true;
    diedAlone_.push_back(c.owner_);
  }
  // Only a component that may sit in a hook list or the start queue makes FreeDead sweep those
  // lists.
  if ((c.hooksRegistered_ && (c.Type().hooks & (kHookFixed | kHookFrame | kHookLate))) ||
      (c.startQueued_ && !c.started_))
    hookedDied_ = true;
  if (c.routineCount_ > 0) routines_->StopAllOwnedBy(c);
  if (c.effective_) {
    // Cleared before the call, so a component reaches OnDisable once for each time it was enabled.
    c.effective_ = false;
    Guard(&c, [&] { c.OnDisable(); });
  }
  // A component whose object was never active had no OnCreate, so it gets no OnDestroy either.
  if (c.initialised_) Guard(&c, [&] { c.OnDestroy(); });
  Unregister(c);
}

void Engine::Destroy(Component& component) {
  if (component.dead_) return;
  MarkComponentDead(component);
}

// Does nothing for a child or a dead object. A root moves from its scene's list to the keep-alive
// scene, and the whole subtree must have its scene pointer changed, or the children would still
// name the old scene.
void Engine::SetKeepAlive(SceneObject& root) {
  if (root.parent_ || root.dead_) return;
  Scene* from = root.scene_;
  if (from == &scenes_->KeepAliveScene()) return;
  std::erase(from->roots_, &root);
  root.scene_ = &scenes_->KeepAliveScene();
  root.scene_->roots_.push_back(&root);
  root.keepAlive_ = true;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->scene_ = root.scene_;
    for (SceneObject* c : o->children_) stack.push_back(c);
  }
}

// Releases what was marked dead, in three steps: hook and start lists, components removed on their
// own, then whole objects. It must not run while a hook or start list is being walked, since it
// erases from them.
void Engine::FreeDead() {
  // Hook lists hold raw pointers: drop the dead entries before any memory goes.
  auto dropDead = [](HookList& l) {
    std::erase_if(l.entries, [](const HookEntry& e) { return e.component->Dead(); });
    std::erase_if(l.pending, [](const HookEntry& e) { return e.component->Dead(); });
  };
  if (hookedDied_) {
    hookedDied_ = false;
    dropDead(fixedHooks_);
    dropDead(frameHooks_);
    dropDead(lateHooks_);
    std::erase_if(pendingStarts_, [](Component* c) { return c->Dead(); });
  }
  // Components removed on their own (their object lives on; one destroyed since goes whole below).
  if (componentsDied_) {
    componentsDied_ = false;
    for (SceneObject* o : diedAlone_) {
      if (o->dead_) continue;
      std::erase_if(o->components_, [this](const std::unique_ptr<Component>& c) {
        // The slot is free for reuse only now; MarkComponentDead already raised its generation.
        if (c->Dead()) freeSlots_.push_back(c->refSlot_);
        return c->Dead();
      });
    }
    diedAlone_.clear();
  }
  if (deadObjects_.empty()) return;
  std::vector<SceneObject*> dead;
  dead.swap(deadObjects_);
  // Detaching is a pass of its own, done before anything is freed, so no live parent or scene
  // keeps a pointer to freed memory.
  for (SceneObject* root : dead) {
    // Detach the dead subtree from a live parent or its scene.
    if (root->parent_ && !root->parent_->dead_) {
      std::erase(root->parent_->children_, root);
    } else if (!root->parent_ && root->scene_) {
      std::erase(root->scene_->roots_, root);
    }
  }
  for (SceneObject* root : dead) {
    if (root->parent_ && root->parent_->dead_) continue;  // freed with its dead ancestor
    // The subtree is listed in full before the first object goes, because freeing a parent also
    // frees the children_ vector the walk needs.
    std::vector<SceneObject*> stack{root};
    std::vector<SceneObject*> order;
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      order.push_back(o);
      for (SceneObject* c : o->children_) stack.push_back(c);
    }
    for (SceneObject* o : order) {
      uint32_t slot = o->refSlot_;
      for (auto& c : o->components_) {
        if (slots_[c->refSlot_].object == c.get()) Unregister(*c);
        freeSlots_.push_back(c->refSlot_);
      }
      // Ownership leaves the slot first, so the slot no longer owns the object while its
      // destructor runs.
      std::unique_ptr<SceneObject> owned = std::move(slots_[slot].owned);
      freeSlots_.push_back(slot);
      owned.reset();
    }
  }
  // Hand the reserved list back, so a Destroy in a later fixed step does not allocate.
  dead.clear();
  if (deadObjects_.empty()) deadObjects_.swap(dead);
}

void Engine::ForEachRoot(const std::function<void(SceneObject&)>& fn) const {
  scenes_->ForEachRootInOrder(fn);
}

SceneObject* Engine::FindIn(SceneObject& obj, std::string_view name, IncludeInactive inactive) const {
  return obj.FindInTree(name, inactive);
}

SceneObject* Engine::Find(std::string_view name, IncludeInactive inactive) const {
  SceneObject* found = nullptr;
  scenes_->ForEachRootInOrder([&](SceneObject& root) {
    // The walk over the roots can't be stopped from here, so the check makes the remaining roots
    // cheap and keeps the first match.
    if (!found) found = FindIn(root, name, inactive);
  });
  return found;
}

// ---------------------------------------------------------------- errors

void Engine::ReportUnhandled(const std::string& what, const Object* context) {
  Log::Error("Unhandled error: " + what, context);
  OnUnhandledError.Raise(what);
}

// Keeps one failing callback from ending the frame: the exception stops that call alone, and the
// loop around it goes on. Errors not derived from std::exception carry no text and are reported as
// unknown.
template <class F>
void Engine::Guard(const Object* context, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ReportUnhandled(e.what(), context);
  } catch (...) {
    ReportUnhandled("unknown exception", context);
  }
}

// ---------------------------------------------------------------- systems and callbacks

int Engine::AddSystem(Phase phase, int order, SystemFn fn) {
  // System and end-of-frame callbacks draw from the same counter, so their tokens never coincide,
  // but each kind has to be removed through its own method.
  int token = nextSystemToken_++;
  System s{token, phase, order, std::move(fn)};
  // A system added by a running system waits until that loop is done, so the running one is never moved.
  if (runningSystems_ > 0)
    pendingSystems_.push_back(std::move(s));
  else
    InsertSystem(std::move(s));
  return token;
}

// Sorted by phase, then order. upper_bound places a new system after those with equal keys, so
// systems of the same order run in the sequence they were inserted.
void Engine::InsertSystem(System s) {
  auto it = std::upper_bound(systems_.begin(), systems_.end(), s, [](const System& a, const System& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  systems_.insert(it, std::move(s));
}

// Clears the function instead of erasing the entry, so indexes held by a running loop stay valid.
// OutputPhase erases the emptied entries, and RunSystems drops emptied pending ones.
void Engine::RemoveSystem(int token) {
  for (auto& s : systems_)
    if (s.token == token) s.fn = nullptr;
  for (auto& s : pendingSystems_)
    if (s.token == token) s.fn = nullptr;
}

// The counter allows for nested calls: only the outermost one lets pending systems in. A system
// added during a pass therefore does not run in that pass.
void Engine::RunSystems(Phase phase) {
  ++runningSystems_;
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].phase != phase || !systems_[i].fn) continue;
    Guard(nullptr, [&] { systems_[i].fn(); });
  }
  if (--runningSystems_ == 0 && !pendingSystems_.empty()) {
    std::vector<System> pending;
    pending.swap(pendingSystems_);
    for (auto& s : pending)
      if (s.fn) InsertSystem(std::move(s));
  }
}

int Engine::AddEndOfFrameCallback(std::function<void()> fn) {
  int token = nextSystemToken_++;
  endOfFrame_.emplace_back(token, std::move(fn));
  return token;
}

void Engine::RemoveEndOfFrameCallback(int token) {
  for (auto& e : endOfFrame_)
    if (e.first == token) e.second = nullptr;
}

// ---------------------------------------------------------------- host events

void Engine::QueueAppPause(bool paused) {
  hostEvents_.push_back({HostEvent::Kind::Pause, paused, 0, 0});
}
void Engine::QueueAppFocus(bool focused) {
  hostEvents_.push_back({HostEvent::Kind::Focus, focused, 0, 0});
}
void Engine::QueueScreenSize(int width, int height) {
  hostEvents_.push_back({HostEvent::Kind::Size, false, width, height});
}

// Runs outside a frame, so it makes this engine current by itself. Host events queued earlier are
// delivered first, ahead of the pause.
void Engine::PauseNow() {
  Engine* saved = gCurrent;
  gCurrent = this;
  QueueAppPause(true);
  DeliverHostEvents();
  gCurrent = saved;
}

void Engine::DeliverHostEvents() {
  if (hostEvents_.empty()) return;
  std::vector<HostEvent> events;
  // Swapped out before delivery, so an event queued by a handler waits for the next delivery and
  // does not disturb this loop.
  events.swap(hostEvents_);
  for (const HostEvent& ev : events) {
    if (ev.kind == HostEvent::Kind::Size) {
      screenWidth_ = ev.width;
      screenHeight_ = ev.height;
      OnScreenSizeChanged.Raise(ev.width, ev.height);
      continue;
    }
    // The targets are collected before any handler runs. A handler may destroy or disable a later
    // target, hence the second check below; the pointers remain good because memory is freed only
    // in FreeDead.
    std::vector<Component*> targets;
    ForEachRoot([&](SceneObject& root) { root.GetAllInChildren<Component>(targets, IncludeInactive::No); });
    for (Component* c : targets) {
      if (c->Dead() || !c->ActiveAndEnabled()) continue;
      if (ev.kind == HostEvent::Kind::Pause)
        Guard(c, [&] { c->OnAppPause(ev.flag); });
      else
        Guard(c, [&] { c->OnAppFocus(ev.flag); });
    }
  }
}

// ---------------------------------------------------------------- the frame

void Engine::MergePending() {
  auto merge = [](HookList& l) {
    if (l.pending.empty()) return;
    auto less = [](const HookEntry& a, const HookEntry& b) {
      // Lower order first, and equal orders by age. For example, (order, id) pairs sort as (-150,
      // 0), (0, 7), (0, 9), (5, 3).
      return a.order != b.order ? a.order < b.order : a.id < b.id;
    };
    l.entries.insert(l.entries.end(), l.pending.begin(), l.pending.end());
    // Keys are unique, so a plain sort gives the merged order; inplace_merge would take a heap buffer.
    std::sort(l.entries.begin(), l.entries.end(), less);
    l.pending.clear();
  };
  merge(fixedHooks_);
  merge(frameHooks_);
  merge(lateHooks_);
}

// Hooks are merged before the starts run, not after. If an OnStart creates component B in the
// frame phase, B starts in this same pass, but its frame hook stays pending: B gets its late hook
// this frame and its first OnFrame in the next.
void Engine::RunPendingStarts() {
  MergePending();
  // Starts queued by a start run in the same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (c->dead_ || c->started_) continue;
    if (!c->effective_) {
      c->startQueued_ = false;  // queued again when it is next enabled
      continue;
    }
    // Set before the call, so an OnStart that throws is reported once and not tried again.
    c->started_ = true;
    Guard(c, [&] { c->OnStart(); });
  }
  pendingStarts_.clear();
}

// Dead entries may still be in the list, since they are swept in the output phase. Flags are read
// just before each call, so a component disabled by an earlier hook in this pass is skipped.
void Engine::RunHooks(HookList& list, void (Component::*hook)()) {
  // Entries added meanwhile wait in `pending` for the next phase boundary, so the size is fixed here.
  size_t n = list.entries.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.entries[i].component;
    if (c->dead_ || !c->effective_ || !c->started_) continue;
    Guard(c, [&] { (c->*hook)(); });
  }
}

// Host events are queued here and delivered later. A new dpi counts at once, while a new screen
// size takes effect on delivery, together with OnScreenSizeChanged. When called outside the input
// phase, the queued events wait for the next delivery.
void Engine::FeedEvents(const std::vector<InputEvent>& events) {
  input_->Apply(events);
  controllers_->Apply(events);
  for (const InputEvent& ev : input_->HostEvents()) {
    switch (ev.type) {
      case InputEventType::AppPause:
        QueueAppPause(true);
        break;
      case InputEventType::AppResume:
        QueueAppPause(false);
        break;
      case InputEventType::FocusGained:
        QueueAppFocus(true);
        break;
      case InputEventType::FocusLost:
        QueueAppFocus(false);
        break;
      case InputEventType::ScreenChanged:
        if (ev.dpi > 0) dpi_ = ev.dpi;
        QueueScreenSize(ev.width, ev.height);
        break;
      case InputEventType::Quit:
        Quit();
        break;
      default:
        break;
    }
  }
}

// Per-frame input state is reset before new events arrive. Input systems therefore see this
// frame's input, and host events, pending scene work and one main-thread job follow before the
// clocks move.
void Engine::InputPhase() {
  phase_ = Phase::Input;
  input_->BeginFrame();
  controllers_->BeginFrame();
  events_.clear();
  if (host_) host_->PollEvents(*this, events_);
  if (!events_.empty()) FeedEvents(events_);
  RunSystems(Phase::Input);
  DeliverHostEvents();
  scenes_->ProcessPending();
  mainQueue_->Drain(1);
}

void Engine::ClockPhase() {
  phase_ = Phase::Clocks;
  double now = clock_->Now();
  realDelta_ = now - lastClockNow_;
  // A clock that steps back counts as no time passed, and later frames measure from the new
  // reading.
  if (realDelta_ < 0) realDelta_ = 0;
  lastClockNow_ = now;
  realTime_ += realDelta_;
  // The cap applies to scaled time only. After a 2 s stall at scale 1, real time grows by 2 s but
  // scaled time by 1/3 s, which limits the catch-up to about 20 fixed steps of 1/60 s.
  scaledDelta_ = std::min(realDelta_, kMaxDelta) * timeScale_;
  scaledTime_ += scaledDelta_;
  ++frameCount_;
}

void Engine::FixedPhase() {
  phase_ = Phase::Fixed;
  // A step runs while the accumulated scaled time covers it (with a small tolerance, so frames of
  // exactly two steps never flicker between one and three).
  double phaseMs = 0;
  // A step length of zero or less runs no steps, where the loop would otherwise never end. Time
  // not covered by a full step stays as the difference of the two clocks and counts in the next
  // frame.
  while (fixedDelta_ > 0 && scaledTime_ - fixedTime_ >= fixedDelta_ - 1e-7) {
    const SteadyClock::time_point stepStart = phaseTimer_ ? SteadyClock::now() : SteadyClock::time_point{};
    fixedTime_ += fixedDelta_;
    ++fixedStepCount_;
    // Cleared before the pending starts, because an object created by one of them exempts this
    // step from the allocation count.
    createdInFixedStep_ = false;
    uint64_t allocationsBefore = AllocationGuard::Count();
    RunPendingStarts();
    RunHooks(fixedHooks_, &Component::OnFixedStep);
    RunSystems(Phase::Fixed);  // body integration, then the trigger diff
    routines_->RunFixedStepWaiters();
    if (allocationCheck_ && !createdInFixedStep_)
      fixedStepAllocations_ += AllocationGuard::Count() - allocationsBefore;
    if (!phaseTimer_) continue;
    const double ms = MsSince(stepStart);
    phaseMs += ms;
    phaseTimer_->FixedStepTimed(ms);
  }
  if (phaseTimer_) phaseTimer_->PhaseTimed(Phase::Fixed, phaseMs);
}

// Starts come first, so a component gets OnStart before its first OnFrame; systems and waiting
// routines then see what the hooks did.
void Engine::FramePhase() {
  phase_ = Phase::Frame;
  ++framePhaseCount_;
  RunPendingStarts();
  RunHooks(frameHooks_, &Component::OnFrame);
  RunSystems(Phase::Frame);
  routines_->RunFrameWaiters();
}

void Engine::AnimationPhase() {
  phase_ = Phase::Animation;
  RunSystems(Phase::Animation);
}

// Hooks are merged but no starts are run, so a component enabled after this frame's start pass has
// no late hook until it has started. End-of-frame routines come after the late systems, and the
// callbacks come last.
void Engine::LatePhase() {
  phase_ = Phase::Late;
  MergePending();
  RunHooks(lateHooks_, &Component::OnLateFrame);
  RunSystems(Phase::Late);
  ++endOfFrameCount_;
  routines_->RunEndOfFrameWaiters();
  for (size_t i = 0; i < endOfFrame_.size(); ++i)
    if (endOfFrame_[i].second) Guard(nullptr, [&] { endOfFrame_[i].second(); });
  std::erase_if(endOfFrame_, [](const auto& e) { return !e.second; });
}

// Dead objects go before the output systems run, so those never meet them. Anything destroyed by
// these systems is freed in the next frame's output phase.
void Engine::OutputPhase() {
  phase_ = Phase::Output;
  FreeDead();
  std::erase_if(systems_, [](const System& s) { return !s.fn; });
  // Sound moves with real time, uncapped and unscaled, so a time scale of 0 does not stop it.
  if (audioOut_)
    audioOut_->Output(*mixer_, realDelta_);
  else
    mixer_->Advance(realDelta_);
  graphics_->BeginFrame(screenWidth_, screenHeight_);
  RunSystems(Phase::Output);
  // Draw lists are built only for a picture someone will look at (a measured headless run draws none).
  if (!host_ || host_->WantsPicture(*this)) graphics_->BuildFrame();
  if (host_) host_->Present(*this);
}

namespace {
// Mixes in raw bytes, xor first and then multiply. The result depends on each value's width and
// byte layout and on the sequence of the Add calls.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof(T));
  }
};

// Adds local transform values, parent before children, so a moved parent changes the hash through
// its own entry alone. Components contribute just their enabled flag, not their fields.
void HashTree(Fnv& f, const SceneObject& o) {
  if (o.Dead()) return;
  f.Add(o.NameKey().Id());
  f.Add(o.ActiveSelf());
  const Transform& t = o.GetTransform();
  Vec3 p = t.LocalPosition(), s = t.LocalScale();
  Quat r = t.LocalRotation();
  f.Add(p.x), f.Add(p.y), f.Add(p.z), f.Add(s.x), f.Add(s.y), f.Add(s.z);
  f.Add(r.x), f.Add(r.y), f.Add(r.z), f.Add(r.w);
  for (auto& c : o.Components())
    if (!c->Dead()) f.Add(c->Enabled());
  for (SceneObject* child : o.Children()) HashTree(f, *child);
}
}  // namespace

uint64_t Engine::StateHash() const {
  Fnv f;
  scenes_->ForEachRootInOrder([&](SceneObject& root) { HashTree(f, root); });
  Random::State rs = random_.GetState();
  f.Add(rs);
  f.Add(scaledTime_), f.Add(realTime_), f.Add(fixedTime_), f.Add(timeScale_), f.Add(frameCount_);
  return f.h;
}

void Engine::RunFrame() {
  RunFrame(config_.realDtPerFrame);
}

// Without a timer the clock is not read at all. FixedPhase is not wrapped in this, because it
// reports the sum of its steps itself.
template <class F>
void Engine::Timed(Phase phase, F&& run) {
  if (!phaseTimer_) return run();
  const SteadyClock::time_point start = SteadyClock::now();
  run();
  phaseTimer_->PhaseTimed(phase, MsSince(start));
}

// The given delta matters only while the manual clock is in use; with any other clock, ClockPhase
// measures the time itself. Saving and restoring the current engine lets several engines take
// turns.
void Engine::RunFrame(double realDelta) {
  Engine* saved = gCurrent;
  gCurrent = this;
  if (clock_ == manual_.get()) manual_->Advance(realDelta);
  Timed(Phase::Input, [this] { InputPhase(); });
  Timed(Phase::Clocks, [this] { ClockPhase(); });
  FixedPhase();
  Timed(Phase::Frame, [this] { FramePhase(); });
  Timed(Phase::Animation, [this] { AnimationPhase(); });
  Timed(Phase::Late, [this] { LatePhase(); });
  Timed(Phase::Output, [this] { OutputPhase(); });
  phase_ = Phase::Idle;
  gCurrent = saved;
}

// Stops early once Quit() has been called; the frame in which that happens still runs to its end.
void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quit_; ++i) RunFrame();
}

// Unlike RunFrames, this ignores a quit request. The final check counts the effect of the last
// frame, so with maxFrames 0 the condition is tested once and no frame runs.
bool Engine::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    RunFrame();
  }
  return pred();
}

}  // namespace eng
