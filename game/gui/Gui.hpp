#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/coro/Routine.hpp"
#include "engine/object/Event.hpp"
#include "engine/object/Ref.hpp"
#include "engine/physics/Ray.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/GuiViews.hpp"

namespace eng {
class Camera;
class ControllerMap;
class SoundSource;
}  // namespace eng

namespace quarn {

class GuiButton;
class GuiView;
class GuiPainter;
class Localization;

// The root of the game's GUI: loads the GUI scenes (one per screen) and runs the work that waits for
// them; routes touches and mouse clicks to views by depth, walking up the view tree until one accepts,
// and delivers a touch's end to the view that grabbed it; keeps the one focused view that takes submit
// presses and from which the back-key search starts, and moves focus between buttons for controllers
// and TV remotes. Views never read the platform input themselves.
class Gui : public eng::ComponentOf<Gui, SceneSingleton<Gui>> {
 public:
  using Action = std::function<void()>;

  struct Touch {
    int Id = 0;
    eng::Ref<GuiView> Grab;
    eng::Vec3 Position;
  };
  enum class Direction { Up = 0, Left = 1, Right = 2, Down = 3 };
  static eng::Vec3 DirectionToVector(Direction d);

  // Platform flags of the build target and device.
  static bool Android();
  static bool iOS();
  static bool AppleTV();
  static bool AndroidTV();
  static bool TV();  // the device reports no touch support
  static bool Touchable() { return !TV(); }

  // Editor data.
  eng::Ref<eng::Camera> GuiCamera;
  eng::Ref<eng::Camera> SecondaryCamera;
  eng::Ref<eng::SoundSource> TextLoop;

  static GuiViews& Views() { return Instance().views_; }
  GuiViews& Registry() { return views_; }
  bool Ready() const { return ready_; }
  const std::vector<eng::Ref<GuiView>>& LaunchViews() const { return launchViews_; }

  // Master switch of GUI touch handling; true from the first frame.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool TouchHandled() const { return touchHandled_; }

  static constexpr std::string_view ViewListPath = "gui/GuiViewList.json";
  static constexpr int MaxHits = 20;
  static constexpr int TouchWarningCount = 100;

  // Starts loading the GUI scenes listed in the view list (by build index); Ready follows one frame
  // after the last of them has loaded.
  void Load();
  // Runs action once the GUI is ready, one queued action per frame, in the order queued.
  void RunOnReady(Action action);
  // Hides the view of every direct child of the GUI root.
  void HideAll();
  // A registered screen joins the root's tree at the start of the next GUI frame (so the painter, the
  // layers and HideAll reach it) without disturbing the scene that is being built.
  void Adopt(GuiView& view) { adopt_.push_back(&view); }

  // Restricts touches to one view and what lies below it. Game input is re-evaluated, because on a
  // TV device a view holding all touches is an open menu.
  GuiView* OnlyTouchView() const { return onlyTouchView_.Get(); }
  void SetOnlyTouchView(GuiView* view);
  // Renders only one view (moved to the "UISingle" layer) while set.
  GuiView* OnlyVisibleView() const { return onlyVisibleView_.Get(); }
  void SetOnlyVisibleView(GuiView* view);

  // A menu is open on a TV device (always false on touch devices and before the GUI is ready).
  bool Active() const;

  // Touch records.
  Touch& FindTouch(int id);
  eng::Vec3 GetTouchPosition(int id) { return FindTouch(id).Position; }
  void GrabTouch(GuiView& view, int id) { FindTouch(id).Grab = &view; }
  void ReleaseGrabTouch(int id) { FindTouch(id).Grab = nullptr; }
  GuiView* FindGrabTouch(int id) { return FindTouch(id).Grab.Get(); }
  void CancelGrabTouches();
  bool IsGrabbing(const GuiView& view) const;
  template <class T>
  bool IsGrabbingType() const {
    for (const Touch& t : touches_)
      if (dynamic_cast<T*>(t.Grab.Get())) return true;
    return false;
  }
  bool IsGrabbingAny() const;
  int TouchRecordCount() const { return int(touches_.size()); }

  bool CanTouch(const GuiView& view) const;
  GuiView* FindViewInPosition(eng::Vec3 screenPoint);

  // Focus.
  GuiView* FocusView() const { return focusView_.Get(); }
  void UpdateFocus(eng::Vec3 screenPoint);
  void UpdateFocus(GuiView* view, bool scrollEnabled);
  void FocusNextButton(Direction direction);
  void SelectUp() { FocusNextButton(Direction::Up); }
  void SelectDown() { FocusNextButton(Direction::Down); }
  void SelectLeft() { FocusNextButton(Direction::Left); }
  void SelectRight() { FocusNextButton(Direction::Right); }
  void TVTouchMove(eng::Vec3 touchPosition, eng::Vec2 delta);
  GuiView* FindMenuButtonHandler() const;
  eng::Event<GuiView*> FocusChanged;

  GuiView* Hover() const { return hover_.Get(); }

  // Language, terms and fonts of every text of the GUI.
  Localization& Texts() { return *texts_; }
  GuiPainter& Painter() { return *painter_; }

  // The GUI scene's layers.
  static constexpr int kGuiLayer = 13;
  static constexpr int kUILayer = 14;
  static constexpr int kUISingleLayer = 15;
  static void RegisterLayers(eng::Engine& engine);

  Gui();
  ~Gui() override;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  static void Describe(eng::TypeBuilder<Gui>& t);

 private:
  static std::vector<int> ListedSceneIndices();
  eng::Routine LoadRoutine();
  eng::Routine RunOnReadyRoutine();
  void FillLaunchViews();

  void TouchUpdate();
  void ControllerDirections();
  void BackButton();
  void SubmitPress();
  void SubmitRelease();
  void TouchBegan(int id, eng::Vec3 position);
  void TouchEnded(int id, eng::Vec3 position);
  void HoverUpdate(eng::Vec3 position);
  void CollectButtons(eng::SceneObject& object);
  void RemoveCoveredButtons();
  void RefreshInput();

  GuiViews views_;
  std::unique_ptr<Localization> texts_;
  std::unique_ptr<GuiPainter> painter_;
  std::vector<Touch> touches_;
  eng::Ref<GuiView> hover_;
  std::array<eng::RayHit, MaxHits> hits_{};
  eng::ControllerMap* controllerPlayer_ = nullptr;
  std::deque<Action> actions_;
  eng::Ref<GuiView> focusView_;
  eng::Vec3 tvTouchReference_;
  bool ready_ = false;
  bool launchViewsFilled_ = false;
  std::vector<eng::Ref<GuiView>> launchViews_;
  eng::RoutineHandle runOnReadyRoutine_;
  bool touchHandled_ = false;
  bool enabled_ = false;
  eng::Ref<GuiView> onlyTouchView_;
  eng::Ref<GuiView> onlyVisibleView_;
  int guiLayer_ = kGuiLayer;
  bool supportsTouch_ = false;
  bool mouseButtonDown_ = false;
  std::vector<GuiButton*> buttonList_;
  std::vector<eng::Ref<GuiView>> adopt_;
};

}  // namespace quarn
