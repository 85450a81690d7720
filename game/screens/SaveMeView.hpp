#pragma once
#include <functional>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;
class GuiRadial;
class SaveMeButton;
class TextSource;

// The continue offer after a death: for hearts (save-me coins) whose price doubles with each continue
// of the run, or once per run for a rewarded video. The offer runs for six seconds; a player short of
// hearts is taken to the heart packs.
class SaveMeView : public eng::ComponentOf<SaveMeView, GuiView> {
 public:
  using Callback = std::function<void()>;
  enum class ActionType { Wait = 0, Dismiss = 1, SaveMeWithAd = 2, SaveMe = 3 };

  eng::Ref<SaveMeButton> SaveMeLeft, SaveMeRight, SaveMeCenter;
  eng::Ref<GuiButton> DismissButton;
  eng::Ref<TextSource> SaveMeCoinsText;  // "c"
  eng::Ref<eng::SceneObject> SaveMeCoinsContainer;
  eng::Ref<TextSource> TimerText;  // "t"
  eng::Ref<GuiRadial> Timer;       // its lit sector ("_CutVal") draws the remaining time
  // The countdown number shows only while at most this many whole seconds are left.
  static constexpr int TimerTextFrom = 3;

  // 1, 2, 4, 8, 15, 32, 64, ... hearts for the continues of a run.
  static int SaveMeCost();
  static int SaveMeCost(int continuesUsed);
  bool CanSaveWithCoins() const;
  bool CanSaveWithAds() const;
  bool CanSave() const;
  // Exactly one of the callbacks runs before the routine ends.
  eng::Routine ShowRoutine(Callback onSaved, Callback onNotSaved);

  ActionType Chosen() const { return action_; }
  float CutVal() const { return cutVal_; }

  bool HandlesMenuButton() override { return Visible() && !Hiding(); }
  bool OnMenuButton() override;

  static void Describe(eng::TypeBuilder<SaveMeView>& t);

 private:
  void Choose(ActionType action);
  void ResetButtons();
  void SetCutVal(float value);
  eng::Routine PayOrBuy(Callback onSaved, Callback onNotSaved);
  eng::Routine WatchVideo(Callback onSaved, Callback onNotSaved);
  void Pay(const Callback& onSaved);

  ActionType action_ = ActionType::Wait;
  float cutVal_ = 1;
};

}  // namespace quarn
