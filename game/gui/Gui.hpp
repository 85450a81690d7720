#pragma once
#include <deque>
#include <functional>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

// The root of the game's GUI. This build has the start-up half: loading the GUI scenes, the queue of
// work that waits for them (one action per frame, in order, once they are loaded), the platform
// flags, the master touch switch and the "menu open on a TV device" test that game input consults.
class Gui : public eng::ComponentOf<Gui, SceneSingleton<Gui>> {
 public:
  using Action = std::function<void()>;

  // Platform flags of the build target and device.
  static bool Android();
  static bool iOS();
  static bool AppleTV();
  static bool AndroidTV();
  static bool TV();  // the device reports no touch support
  static bool Touchable() { return !TV(); }

  bool Ready() const { return ready_; }
  // Master switch of GUI touch handling; true from the first frame.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Starts loading the GUI scenes listed in "gui/GuiViewList.json" (by build index); Ready follows
  // one frame after the last of them has loaded.
  void Load();
  // Runs action once the GUI is ready, one queued action per frame, in the order queued.
  void RunOnReady(Action action);

  // Restricts touches to one view and what lies below it. Game input is re-evaluated, because on a
  // TV device a view holding all touches is an open menu.
  eng::Component* OnlyTouchView() const { return onlyTouchView_.Get(); }
  void SetOnlyTouchView(eng::Component* view);

  // A menu is open on a TV device (always false on touch devices and before the GUI is ready).
  bool Active() const;

  void OnStart() override;

  static void Describe(eng::TypeBuilder<Gui>& t);

 private:
  eng::Routine LoadRoutine();
  eng::Routine RunOnReadyRoutine();

  bool ready_ = false;
  bool launchViewsFilled_ = false;
  bool enabled_ = false;
  std::deque<Action> actions_;
  eng::RoutineHandle runOnReadyRoutine_;
  eng::Ref<eng::Component> onlyTouchView_;
};

}  // namespace quarn
