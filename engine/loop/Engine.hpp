#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/NameId.hpp"
#include "engine/base/Random.hpp"
#include "engine/loop/EngineConfig.hpp"
#include "engine/loop/Phase.hpp"
#include "engine/object/Event.hpp"
#include "engine/object/SceneObject.hpp"

namespace eng {

// The services are declared only: a file that uses one includes its header.
class Mixer;
class RoutineScheduler;
class ControllerMap;
class GestureKit;
class InputState;
class Input;
struct InputEvent;
class IRealClock;
class ManualClock;
class SystemClock;
class Scene;
class Scenes;
class AssetDb;
class MainThreadQueue;
class HttpClient;
class Prefs;
class EngineWallClock;
class IWallClock;
class FontRegistry;
class TextLayouter;
class Graphics;
class ParticleSystem;

// The hosting side of the engine (a window and its event pump, or nothing): it feeds input and host
// events in the input phase and puts out a picture in the output phase.
class IAudioOut;

class IHost {
 public:
  virtual ~IHost() = default;
  // Appends this frame's raw events (input and host events) in the order they happened.
  virtual void PollEvents(Engine& engine, std::vector<InputEvent>& out) = 0;
  // Whether this frame's picture will be looked at; when not, the frame builds no draw lists.
  virtual bool WantsPicture(const Engine&) const { return true; }
  // Puts out the frame: the engine's stages are complete when this is called.
  virtual void Present(Engine& engine) = 0;
  // Opens a web link in the user's browser; false when the host has no browser or it failed.
  virtual bool OpenLink(const std::string& url) {
    (void)url;
    return false;
  }
};

// Told how long each phase of a frame and each fixed step took, for measured runs. Called outside the
// timed spans, so the listener's own work is never counted.
class IPhaseTimer {
 public:
  virtual ~IPhaseTimer() = default;
  // After each fixed step (pending starts, fixed hooks, fixed systems and fixed-step routines).
  virtual void FixedStepTimed(double ms) = 0;
  // After each phase of the frame; the fixed phase's time is the sum of its steps.
  virtual void PhaseTimed(Phase phase, double ms) = 0;
};

// Execution order of a type: one value for the fixed step, one for the frame phases.
struct ExecutionOrder {
  int frame = 0;
  int fixed = 0;
};

// Owns scenes, objects, routines, clocks and every registry. One per process in the game; tests make
// one per case. The most recently constructed live engine is the current one.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  const EngineConfig& Config() const { return config_; }

  // --- frame loop ---
  void RunFrame();                  // manual clock: advances real time by Config().realDtPerFrame
  void RunFrame(double realDelta);  // manual clock: advances by the given real delta
  void RunFrames(int count);
  // Runs frames until pred() holds (checked before each frame); false when maxFrames ran out first.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames);
  void Quit() { quit_ = true; }
  // Delivers OnAppPause(true) now, between frames: the host is closing the session, and the game saves
  // as it does when the system sends it to the background.
  void PauseNow();
  bool QuitRequested() const { return quit_; }
  Phase CurrentPhase() const { return phase_; }
  void SetHost(IHost* host) { host_ = host; }
  // Opens an https link in the browser through the host. Anything else (another scheme, blanks or
  // control characters) is refused and logged, so no link can be turned into a command.
  bool OpenLink(std::string_view url);
  void SetRealClock(IRealClock* clock);  // not owned; null restores the engine's own clock
  ManualClock* Manual() { return manual_.get(); }

  // --- clocks (seconds as doubles; see Time for the float views) ---
  double ScaledTime() const { return scaledTime_; }
  double ScaledDelta() const { return scaledDelta_; }
  double RealTime() const { return realTime_; }
  double RealDelta() const { return realDelta_; }
  double FixedTime() const { return fixedTime_; }
  double FixedDelta() const { return fixedDelta_; }
  void SetFixedDelta(double seconds) { fixedDelta_ = seconds; }
  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  uint64_t FrameCount() const { return frameCount_; }
  uint64_t FixedStepCount() const { return fixedStepCount_; }
  uint64_t FramePhaseCount() const { return framePhaseCount_; }
  uint64_t EndOfFrameCount() const { return endOfFrameCount_; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static constexpr double kMaxDelta = 1.0 / 3.0;

  // --- objects ---
  // Creates an active object under parent (or as a root of the active scene).
  SceneObject& CreateObject(NameId name, SceneObject* parent = nullptr);
  // Creates an object with no lifecycle yet; ActivateTree() runs it once the tree is complete.
  SceneObject& CreateObjectSilently(NameId name, SceneObject* parent, Scene* scene);
  void ActivateTree(SceneObject& root);
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Keeps a root object alive across ReloadFirst().
  void SetKeepAlive(SceneObject& root);
  // Depth-first over loaded scenes in load order, then the keep-alive set; dead objects never match.
  SceneObject* Find(std::string_view name, IncludeInactive inactive = IncludeInactive::No) const;
  template <class T>
  T* FindFirstLive() const;
  void ForEachRoot(const std::function<void(SceneObject&)>& fn) const;

  // --- registries ---
  Object* LookupRef(uint32_t slot, uint32_t generation) const;
  uint32_t NextInstanceId() const { return nextInstanceId_; }
  void SetExecutionOrder(const TypeInfo& type, ExecutionOrder order);
  ExecutionOrder OrderOf(const TypeInfo& type) const;
  void RegisterType(const TypeInfo& type);
  const TypeInfo* FindType(std::string_view name) const;
  // Process-wide singletons of the game, keyed by type; cleared with the engine.
  Component*& SingletonSlot(std::type_index type);
  // The registered singleton of a type, or null; unlike SingletonSlot, never adds an entry.
  Component* FindSingleton(std::type_index type) const {
    const SingletonEntry* e = FindSingletonEntry(type);
    return e ? e->component : nullptr;
  }
  // A search of the scenes for a type's live instance found none, and nothing has been attached,
  // activated or moved since: the search would find none again. Asked for every frame of types the
  // game has none of, this keeps the search of the whole tree to once per change of the tree.
  bool SingletonKnownAbsent(std::type_index type) const {
    const SingletonEntry* e = FindSingletonEntry(type);
    return e && !e->component && e->absentAtStamp == treeStamp_;
  }
  // Both answers with one look-up: the registered singleton, or null and whether it is known absent.
  Component* FindSingleton(std::type_index type, bool& knownAbsent) const {
    const SingletonEntry* e = FindSingletonEntry(type);
    knownAbsent = e && !e->component && e->absentAtStamp == treeStamp_;
    return e ? e->component : nullptr;
  }
  void MarkSingletonAbsent(std::type_index type) {
    Component*& slot = SingletonSlot(type);
    slot = nullptr;
    const_cast<SingletonEntry*>(FindSingletonEntry(type))->absentAtStamp = treeStamp_;
  }
  void SetLayerName(int layer, std::string name);
  int LayerFromName(std::string_view name) const;  // -1 when unknown
  const std::string& LayerName(int layer) const;
  static uint32_t LayerMask(int layer) { return 1u << (static_cast<unsigned>(layer) % 32u); }
  // Sets the layer of obj and its subtree, touching only objects whose layer equals onlyFrom.
  void SetLayerTree(SceneObject& obj, int layer, int onlyFrom);

  RoutineScheduler& Routines() { return *routines_; }
  Scenes& GetScenes() { return *scenes_; }
  AssetDb& Assets() { return *assets_; }
  // The shared generator (seeded from the config); private streams are separate Random values.
  Random& SharedRandom() { return random_; }
  // Jobs for the main thread; the input phase runs at most one per frame.
  MainThreadQueue& MainQueue() { return *mainQueue_; }
  // The HTTP client (libcurl on a worker thread), created on first use.
  HttpClient& Http();
  void SetHttpClient(std::unique_ptr<HttpClient> client);
  // Stored preferences: the file store in the save folder, or memory only when there is none.
  Prefs& GetPrefs();
  // Local date and time; headless runs start at the configured date and move with real time.
  const IWallClock& WallClock() const;
  void AdvanceWallClock(double hours);

  // --- phase systems: engine modules (physics, animation, audio, ...) hook into the loop here ---
  using SystemFn = std::function<void()>;
  int AddSystem(Phase phase, int order, SystemFn fn);
  void RemoveSystem(int token);
  // Runs after every other end-of-frame step of this frame (the game's input flags are cleared here).
  int AddEndOfFrameCallback(std::function<void()> fn);
  void RemoveEndOfFrameCallback(int token);

  // --- host events (delivered in the input phase of the next frame, once each) ---
  void QueueAppPause(bool paused);
  void QueueAppFocus(bool focused);
  void QueueScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  float Dpi() const { return dpi_; }
  void SetDpi(float dpi) { dpi_ = dpi; }
  Event<int, int> OnScreenSizeChanged;

  // --- input, sound and picture ---
  const Input& GetInput() const;
  ControllerMap& Controllers() { return *controllers_; }
  GestureKit& Gestures() { return *gestures_; }
  Mixer& AudioMixer() { return *mixer_; }
  void SetAudioOut(IAudioOut* out) { audioOut_ = out; }  // not owned; null: play heads advance silently
  // The fonts content names and the layout every text is measured and drawn with, made on first use;
  // the languages' fonts come from the "LocalizationLanguages" resource.
  FontRegistry& Fonts();
  TextLayouter& Text();
  // The picture: art, textures and the output stages the drawers fill each frame that is looked at.
  Graphics& GetGraphics() { return *graphics_; }
  // The particle emitters and the effects they are made from.
  ParticleSystem& Particles() { return *particles_; }
  // False when nothing will show this frame's picture: output systems skip building their draw lists.
  bool PictureWanted() const { return !host_ || host_->WantsPicture(*this); }
  // Measured runs time the phases (not owned; null stops timing).
  void SetPhaseTimer(IPhaseTimer* timer) { phaseTimer_ = timer; }
  // Applies raw events as if a backend had produced them this frame (scripted input uses this).
  void FeedEvents(const std::vector<InputEvent>& events);

  // A hash of every transform, active and enabled flag, the shared random state and the clocks: two
  // runs of the same script agree frame by frame.
  uint64_t StateHash() const;

  // Test builds count heap allocations in fixed steps that created nothing (see AllocationGuard).
  void SetAllocationCheck(bool on) { allocationCheck_ = on; }
  uint64_t FixedStepAllocations() const { return fixedStepAllocations_; }

  // Errors thrown by hooks or routines end only that hook or routine and are reported here.
  Event<const std::string&> OnUnhandledError;
  void ReportUnhandled(const std::string& what, const Object* context);
  // True when a component or object was created in the current fixed step (allocation checks skip those).
  bool CreatedInThisFixedStep() const { return createdInFixedStep_; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Scenes;
  friend class Cloner;

  struct RefSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    std::unique_ptr<SceneObject> owned;  // scene objects are owned by their slot until freed
  };
  struct HookEntry {
    Component* component;
    int order;
    uint32_t id;
  };
  struct HookList {
    std::vector<HookEntry> entries;
    std::vector<HookEntry> pending;
    bool dirty = false;
  };
  struct System {
    int token;
    Phase phase;
    int order;
    SystemFn fn;
  };

  void Register(Object& object);
  void Unregister(Object& object);
  void OnComponentAttached(Component& c);
  void RefreshTree(SceneObject& root);
  void RefreshObject(SceneObject& object);
  void UpdateComponentState(Component& c);
  void RegisterHooks(Component& c);
  void MarkDead(SceneObject& object);
  void MarkComponentDead(Component& c);
  void FreeDead();
  void MergePending();
  void RunPendingStarts();
  void RunHooks(HookList& list, void (Component::*hook)());
  void RunSystems(Phase phase);
  void InsertSystem(System s);
  void DeliverHostEvents();
  void InputPhase();
  void ClockPhase();
  void FixedPhase();
  template <class F>
  void Timed(Phase phase, F&& run);
  void FramePhase();
  void AnimationPhase();
  void LatePhase();
  void OutputPhase();
  template <class F>
  void Guard(const Object* context, F&& fn);
  SceneObject* FindIn(SceneObject& obj, std::string_view name, IncludeInactive inactive) const;

  EngineConfig config_;
  Engine* previous_ = nullptr;
  std::unique_ptr<ManualClock> manual_;
  std::unique_ptr<SystemClock> system_;
  IRealClock* clock_ = nullptr;
  IHost* host_ = nullptr;
  bool quit_ = false;
  Phase phase_ = Phase::Idle;

  double lastClockNow_ = 0;
  double scaledTime_ = 0, scaledDelta_ = 0, realTime_ = 0, realDelta_ = 0;
  double fixedTime_ = 0, fixedDelta_ = 1.0 / 60.0, timeScale_ = 1.0;
  uint64_t frameCount_ = 0, fixedStepCount_ = 0, framePhaseCount_ = 0, endOfFrameCount_ = 0;
  int targetFrameRate_ = 60;
  bool createdInFixedStep_ = false;

  std::vector<RefSlot> slots_;
  std::vector<uint32_t> freeSlots_;
  uint32_t nextInstanceId_ = 1;
  std::vector<SceneObject*> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  bool componentsDied_ = false;

  HookList fixedHooks_, frameHooks_, lateHooks_;
  std::vector<Component*> pendingStarts_;
  std::vector<System> systems_;
  std::vector<System> pendingSystems_;
  int runningSystems_ = 0;
  int nextSystemToken_ = 1;
  std::vector<std::pair<int, std::function<void()>>> endOfFrame_;

  std::unordered_map<std::string, ExecutionOrder> orders_;
  std::unordered_map<std::string, const TypeInfo*> types_;
  // Asked for many times in every step: a short list compared by name address first (one per type in
  // a program) beats hashing the type's name. A deque keeps the slots where they are.
  struct SingletonEntry {
    std::type_index type;
    Component* component;
    uint64_t absentAtStamp = ~uint64_t(0);
  };
  // Counts the changes that can make a live component appear in the scenes (activation, parenting,
  // attaching): a search's result stays good while it stands still.
  uint64_t treeStamp_ = 0;
  const SingletonEntry* FindSingletonEntry(std::type_index type) const;
  std::deque<SingletonEntry> singletons_;
  // An open-addressed table by the address of the type's name: the game asks for its singletons
  // thousands of times a frame. Types past its room are found by the scan of singletons_.
  static constexpr size_t SingletonTableSize = 256;
  static size_t SingletonHash(const char* name) {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(name)) * 0x9E3779B97F4A7C15ull) >> 56);
  }
  std::array<SingletonEntry*, SingletonTableSize> singletonTable_{};
  size_t singletonTableUsed_ = 0;
  // Objects that lost a component while they live on, and whether a dead component was in a hook
  // list or the start queue: what the end of the frame has to sweep.
  std::vector<SceneObject*> diedAlone_;
  bool hookedDied_ = false;
  std::vector<std::string> layerNames_;

  struct HostEvent {
    enum class Kind { Pause, Focus, Size } kind;
    bool flag;
    int width, height;
  };
  std::vector<HostEvent> hostEvents_;
  int screenWidth_, screenHeight_;
  float dpi_;

  Random random_;
  std::unique_ptr<MainThreadQueue> mainQueue_;  // declared before the HTTP client: it must outlive it
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<Scenes> scenes_;
  std::unique_ptr<AssetDb> assets_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<EngineWallClock> wallClock_;
  std::unique_ptr<FontRegistry> fonts_;
  std::unique_ptr<TextLayouter> text_;  // declared after the fonts: it uses them

  std::unique_ptr<InputState> input_;
  std::unique_ptr<ControllerMap> controllers_;
  std::unique_ptr<GestureKit> gestures_;
  std::unique_ptr<Component> gestureDispatcher_;
  std::vector<InputEvent> events_;
  std::unique_ptr<Mixer> mixer_;
  IAudioOut* audioOut_ = nullptr;
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<ParticleSystem> particles_;
  IPhaseTimer* phaseTimer_ = nullptr;
  bool allocationCheck_ = false;
  uint64_t fixedStepAllocations_ = 0;
};

template <class T>
T* Engine::FindFirstLive() const {
  T* found = nullptr;
  ForEachRoot([&](SceneObject& root) {
    if (!found) found = root.GetInChildren<T>(IncludeInactive::No);
  });
  return found;
}
}  // namespace eng
