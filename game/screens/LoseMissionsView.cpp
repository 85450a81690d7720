/*
 * Presents the mission results as one coroutine: it resets the containers and lines, lays out the
 * texts, marks completions already presented, strikes the new ones in turn, runs the level check
 * and waits for the next button. Input reaches the routine through two flags: next_ ends the final
 * wait, and missionsDismissed_ cuts short the pauses between lines. ShownCompletedOnSet in the
 * mission records carries over from one show to the next, and ShouldShow reads it.
 */
#include "game/screens/LoseMissionsView.hpp"

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/screens/MissionText.hpp"

namespace quarn {

namespace {
// Current lines are parked here, active but out of view, until CenterAndSize gives them their real
// position.
constexpr eng::Vec3 OutOfSight{1000, 1000, 1000};
}  // namespace

bool LoseMissionsView::ShouldShow() {
  if (!MissionManager::HasInstance()) return false;
  const MissionSet* set = MissionManager::Instance().CurrentMissionSet();
  if (!set) return false;
  // A complete set is worth showing even when all its completions were already presented.
  if (set->Completed()) return true;
  for (const MissionStatus& m : set->Missions)
    if (m.Completed() && !m.ShownCompletedOnSet) return true;
  return false;
}

void LoseMissionsView::OnStart() {
  GuiView::OnStart();
  if (GuiButton* next = NextButton.Get()) next->Click = [this] { next_ = true; };
}

bool LoseMissionsView::OnMenuButton() {
  GuiButton* next = NextButton.Get();
  // The routine turns the button off at its start and on after the closing sequence, so the
  // button's state tells which wait the key should end.
  if (next && next->Owner().ActiveInTree())
    next_ = true;
  else
    missionsDismissed_ = true;
  return true;
}

void LoseMissionsView::RestoreContainers() {
  eng::SceneObject* current = CurrentContainer.Get();
  eng::SceneObject* next = NextContainer.Get();
  if (!current || !next) return;
  // The first call records where the containers were placed, so it has to run before
  // "MissionsChange" has moved them. Later calls write those positions back.
  if (!placed_) {
    currentAt_ = current->GetTransform().LocalPosition();
    nextAt_ = next->GetTransform().LocalPosition();
    placed_ = true;
  }
  current->GetTransform().SetLocalPosition(currentAt_);
  next->GetTransform().SetLocalPosition(nextAt_);
}

void LoseMissionsView::UpdateChallengeRank() {
  const int level = MissionManager::HasInstance() ? MissionManager::Instance().Level() : 1;
  if (eng::SceneObject* rank = RankContainer.Get()) rank->SetActive(level > 1);
  if (TextSource* text = RankText.Get()) text->SetInteger("rank", level);
}

std::array<MissionText*, 3> LoseMissionsView::Lines(std::array<eng::Ref<MissionText>, 3>& refs) {
  return {refs[0].Get(), refs[1].Get(), refs[2].Get()};
}

eng::Routine LoseMissionsView::WaitOrDismissed(float seconds) {
  // The flag stays set until the next show, so one dismissal also makes the waits of the remaining
  // lines return at once.
  const float start = eng::Time::RealNow();
  while (!missionsDismissed_ && eng::Time::RealNow() - start < seconds) co_await eng::NextFrame{};
}

eng::Routine LoseMissionsView::ShowAnimatedRoutine() {
  // Needs a live MissionManager; ShouldShow returns false without one.
  MissionManager& missions = MissionManager::Instance();
  UpdateChallengeRank();
  RestoreContainers();
  if (GuiButton* next = NextButton.Get()) next->Owner().SetActive(false);
  // Cleared before the view appears, so a press kept from an earlier show cannot end this one.
  next_ = false;
  ShowAnimated();
  if (GuiButton* next = NextButton.Get(); next && Gui::HasInstance())
    Gui::Instance().UpdateFocus(next, false);
  const std::array<MissionText*, 3> current = Lines(Missions), coming = Lines(NextMissions);
  for (MissionText* line : current)
    if (line) line->Clear();
  for (MissionText* line : coming)
    if (line) line->Clear();
  MissionSet* set = missions.CurrentMissionSet();
  const MissionSet* nextSet = missions.NextMissionSet();
  if (eng::SceneObject* all = AllCompleteMessage.Get()) all->SetActive(!nextSet);
  for (size_t i = 0; i < current.size(); ++i)
    if (MissionText* line = current[i]; line && set) {
      // The line keeps this pointer, so the record has to stay where it is while the line shows
      // it.
      line->SetMissionStatus(&set->Missions[i]);
      line->ShowIncomplete();
      line->Owner().GetTransform().SetLocalPosition(OutOfSight);
    }
  if (nextSet)
    for (size_t i = 0; i < coming.size(); ++i)
      if (MissionText* line = coming[i]) {
        line->SetMissionStatus(&nextSet->Missions[i]);
        line->ShowIncomplete();
      }
  co_await eng::NextFrame{};
  MissionText::CenterAndSize(current, MaxFontSize);
  if (nextSet) MissionText::CenterAndSize(coming, MaxFontSize);
  co_await eng::NextFrame{};

  int presented = 0;
  if (set)
    for (size_t i = 0; i < current.size(); ++i)
      if (MissionText* line = current[i];
          line && set->Missions[i].Completed() && set->Missions[i].ShownCompletedOnSet) {
        line->ShowComplete();
        ++presented;
      }
  // Reset only here, so a back key pressed during the layout frames does not hurry the lines.
  missionsDismissed_ = false;
  if (set)
    for (size_t i = 0; i < current.size(); ++i) {
      MissionStatus& status = set->Missions[i];
      if (!status.Completed() || status.ShownCompletedOnSet) continue;
      // Marked before the animation and the wait, so a show that is cut off here does not present
      // the same completion again.
      status.ShownCompletedOnSet = true;
      ++presented;
      if (MissionText* line = current[i]) line->ShowCompleteAnimated();
      // The wait also follows the last line: three new completions at 0.4 seconds each hold the
      // closing sequence back for 1.2 seconds.
      co_await WaitOrDismissed(LineWait);
    }
  (void)presented;  // the completion clips come with the game's sounds for this screen

  // Read before the level check, so the sequence is chosen by the set the player has just seen.
  const bool setComplete = set && set->Completed();
  missions.CheckLevelUpdate();
  // The lines keep pointing at the records they show; a level rise leaves those records in place.
  co_await PlayInRoutine(setComplete ? "MissionsChange" : "ShowButton");
  if (GuiButton* next = NextButton.Get()) {
    next->Owner().SetActive(true);
    if (Gui::HasInstance()) Gui::Instance().UpdateFocus(next, false);
  }
  while (!next_) co_await eng::NextFrame{};
  HideAnimated();
}

void LoseMissionsView::Describe(eng::TypeBuilder<LoseMissionsView>& t) {
  t.Name("LoseMissionsView").Base<GuiView>();
  t.Field("RankContainer", &LoseMissionsView::RankContainer);
  t.Field("RankText", &LoseMissionsView::RankText);
  t.Field("NextButton", &LoseMissionsView::NextButton);
  t.Field("MaxFontSize", &LoseMissionsView::MaxFontSize);
  t.Field("AllCompleteMessage", &LoseMissionsView::AllCompleteMessage);
}

}  // namespace quarn
