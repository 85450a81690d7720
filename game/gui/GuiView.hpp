#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/coro/Routine.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/physics/Aabb.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/seq/Sequence.hpp"

namespace eng {
class Camera;
}  // namespace eng

namespace quarn {

// The base of every element of the GUI: screens, panels, buttons and scroll lists. A view knows its
// enclosing view (touch routing walks up through it), its screen rectangle and touch collider, shows
// and hides its content, and plays the named sequences found among its direct children ("Intro" when
// shown animated, "Outro" when hidden animated). The touch, hover and back-button hooks do nothing
// here; derived views answer them.
class GuiView : public eng::ComponentOf<GuiView> {
 public:
  using Action = std::function<void()>;

  int ZIndex = 0;

  GuiView* Parent() const { return parent_.Get(); }
  const std::map<std::string, eng::Ref<eng::Sequence>, std::less<>>& Sequences() const { return sequences_; }
  // Screen rectangle in pixels (centre z = 0), refreshed by UpdateBounds.
  const eng::Aabb& Bounds() const { return bounds_; }
  eng::Collider* Collider() const { return collider_.Get(); }
  eng::BoxCollider2D* Collider2D() const { return collider2D_.Get(); }
  // The world box of the 2D collider if there is one, else of the 3D one.
  eng::Aabb ColliderBounds() const;

  bool TouchEnabled() const { return touchEnabled_; }
  void SetTouchEnabled(bool enabled);
  bool TouchEnabledInHierarchy() const;
  bool Hiding() const { return hiding_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool IsPlaying() const;

  // Visibility.
  virtual void Show();
  virtual void Hide();
  virtual void ShowAnimated();
  virtual void HideAnimated();
  eng::Routine ShowAnimatedInNextFrame();

  // Hooks for derived views; Gui calls them (see there for when).
  virtual void UpdateText() {}
  virtual void Message(const std::string&) {}
  virtual bool OnTouchBegan(int id, eng::Vec3 position);
  virtual bool OnTouchEnded(int id, eng::Vec3 position, bool inside);
  virtual void OnTouchCancel(int id);
  virtual void OnHoverBegan(eng::Vec3 position);
  virtual void OnHoverEnded(eng::Vec3 position);
  virtual bool OnMenuButton() { return false; }
  virtual bool HandlesMenuButton() { return false; }

  // Sequences.
  void Play(std::string_view name, Action onSequenceEnd = {});
  eng::Routine PlayInRoutine(std::string name);
  void StopCurrentSequence();
  void PauseCurrentSequence();
  void ResumeCurrentSequence();
  void GoToFirstFrame(std::string_view name);
  void GoToLastFrame(std::string_view name);
  void GoToFrameProportional(std::string_view name, float a);
  void PlaySingle(std::string_view name);
  void StopSingle(std::string_view name);
  void GoToLastFrameSingle(std::string_view name);
  bool HasSequence(std::string_view name) const;
  bool IsPlayingSequence(std::string_view name) const;
  bool IsPlayingSingle(std::string_view name) const;
  eng::Sequence* FindSequence(std::string_view name) const;

  // Geometry.
  void UpdateBounds(const eng::Camera& camera);
  // Applies every enabled BoundingBox below the view, inactive objects included.
  void ApplyBoundingBox();

  // Runs the on-creation set-up now if it has not run (for views whose objects start inactive).
  void Init() { Setup(); }

  // The sequence name of a child object: its name without a trailing "Sequence".
  static std::string SequenceName(std::string_view objectName);
  static constexpr float OffScreen = -10000;
  // The mixer group of the sounds the views' sequences play.
  static constexpr const char* SoundGroup = "UISfx";

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnParentChanged() override;

  static void Describe(eng::TypeBuilder<GuiView>& t);

 protected:
  virtual void Setup();
  // The children that Show and Hide switch (everything that is not a sequence).
  const std::vector<eng::Ref<eng::SceneObject>>& Content() const { return children_; }

 private:
  void FindParent();
  void CollectChildren();
  void RegisterWithRoot();
  void AddTypewriters(eng::Sequence& sequence);
  eng::Sequence* Lookup(std::string_view name, bool logAlways);
  void PositionCurrent(std::string_view name, int frameOf);
  void NotifyInput();

  eng::Ref<GuiView> parent_;
  std::map<std::string, eng::Ref<eng::Sequence>, std::less<>> sequences_;
  eng::Aabb bounds_{{OffScreen, OffScreen, OffScreen}, {OffScreen, OffScreen, OffScreen}};
  eng::Ref<eng::Collider> collider_;
  eng::Ref<eng::BoxCollider2D> collider2D_;
  bool touchEnabled_ = true;
  bool hiding_ = false;
  bool visible_ = false;
  std::vector<eng::Ref<eng::SceneObject>> children_;
  eng::Ref<eng::Sequence> lastSequence_;
  Action onSequenceEnd_;
  bool initialized_ = false;
};

}  // namespace quarn
