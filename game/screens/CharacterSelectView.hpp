#pragma once
#include <string>
#include <vector>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/CharacterSelectItem.hpp"

namespace quarn {

class AudioSourceController;
class GuiScroll;

// The character grid: a scrolling grid of pictures framed as locked, unlocked or freed. Tapping an owned
// character selects her and restarts the game with her; tapping a locked one opens the buy screen. The
// buy, get, free and try screens borrow the grid: it is zoomed and moved so that the chosen picture lands
// on their slot, its back button and scrolling are off while they are up, and it goes back after.
class CharacterSelectView : public eng::ComponentOf<CharacterSelectView, GuiView> {
 public:
  eng::Ref<GuiButton> BackButton;
  eng::Ref<quarn::GuiScroll> Scroll;
  eng::Ref<eng::SceneObject> CharactersParent;
  eng::Rgba LockedMaterial{96, 92, 116, 255};
  eng::Rgba UnlockedMaterial{78, 121, 191, 255};
  eng::Rgba FreeMaterial{230, 184, 92, 255};
  // The pictures of the grid in order, by character name (a name the catalogue lacks stays a locked
  // placeholder).
  std::vector<std::string> Pictures;
  float smoothTime = 0.15f;
  // The grid's own tune (found on the view's object when not set): heard while the grid is up, while
  // the tower's ambience makes way for it.
  eng::Ref<AudioSourceController> Loop;
  static constexpr int Columns = 3;

  void ShowAnimated() override;
  void HideAnimated() override;
  void Hide() override;
  bool OnMenuButton() override;
  bool HandlesMenuButton() override;

  CharacterSelectItem* GetCharacterSelectItem(const std::string& name);
  const std::vector<eng::Ref<CharacterSelectItem>>& Items() const { return items_; }
  CharacterSelectItem::Materials Materials() const {
    return {LockedMaterial, UnlockedMaterial, FreeMaterial};
  }
  void MoveAnimated(eng::SceneObject& source, eng::SceneObject& target);
  void Move(eng::SceneObject& source, eng::SceneObject& target);
  void ResetMoveAnimated();
  void ResetMove();
  bool Moving() const { return move_.Running(); }

  // While a screen borrows the grid its back button is hidden and its scroll list stopped and
  // untouchable; lending ends by giving both back.
  void Lend();
  void GiveBack();
  // Where the grid lands for the item's picture to lie on the slot (opened over the grid).
  void MoveOnto(CharacterSelectItem& item, eng::SceneObject& slot, bool animated);

  void OnStart() override;
  static void Describe(eng::TypeBuilder<CharacterSelectView>& t);

 protected:
  void Setup() override;

 private:
  void Build();
  void FirstFrame();
  void Select(const std::string& name);
  void SetLoopVolume(float target);
  void CalculateMove(eng::SceneObject& source, eng::SceneObject& target, eng::Vec3& position,
                     eng::Vec3& scale);
  eng::Routine MoveRoutine(eng::Vec3 position, eng::Vec3 scale);

  std::vector<eng::Ref<CharacterSelectItem>> items_;
  eng::RoutineHandle move_;
  eng::Vec3 velocity_, scaleVelocity_;
  eng::Vec3 previousPosition_;
  eng::Vec3 originalLocalPosition_, originalLocalScale_{1, 1, 1};
  bool built_ = false;
  bool firstFrameDone_ = false;
};

}  // namespace quarn
