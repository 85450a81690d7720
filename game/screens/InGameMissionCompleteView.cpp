/*
 * Turns the mission manager's completed event into a timed pop-up. The subscriber only notes the
 * record, OnFrame picks it up and ShowMissionCompleted fills in the text and starts the Announce
 * routine, which does the waiting. The record is passed along as a raw pointer into the current
 * mission set, so that set must stay in place until Announce has marked it.
 */
#include "game/screens/InGameMissionCompleteView.hpp"

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/MissionManager.hpp"

namespace quarn {

std::string InGameMissionCompleteView::MissionTerm(const Mission& mission) {
  std::string term = "Mission." + std::string(MissionTypeName(mission.Type));
  if (mission.Count == 1) term += ".1";
  return term;
}

void InGameMissionCompleteView::OnStart() {
  GuiView::OnStart();
  if (!MissionManager::HasInstance()) return;
  subscription_ = MissionManager::Instance().OnCompleted().Subscribe([this](const MissionStatus& done) {
    // The event hands out the set's own record; the pop-up marks that record announced.
    if (MissionSet* set = MissionManager::Instance().CurrentMissionSet())
      for (MissionStatus& m : set->Missions)
        if (&m == &done) pending_ = &m;
  });
}

void InGameMissionCompleteView::OnFrame() {
  GuiView::OnFrame();
  // A mission is usually completed inside a fixed step; the pop-up (and the text it lays out) waits
  // for the frame, so the step stays free of allocations.
  if (MissionStatus* status = pending_) {
    pending_ = nullptr;
    ShowMissionCompleted(*status);
  }
}

void InGameMissionCompleteView::OnDestroy() {
  // The id stays 0 when OnStart found no manager, and then there is nothing to unsubscribe.
  if (subscription_ && MissionManager::HasInstance())
    MissionManager::Instance().OnCompleted().Unsubscribe(subscription_);
  GuiView::OnDestroy();
}

void InGameMissionCompleteView::ShowMissionCompleted(MissionStatus& status) {
  if (TextSource* text = Text.Get()) {
    text->SetLocalizedKey(MissionTerm(status.Mission));
    text->SetInteger("C", status.Mission.Count);
  }
  if (eng::SceneObject* tick = Tick.Get()) tick->SetActive(false);
  if (Hiding()) StopCurrentSequence();
  ShowAnimated();
  // An older routine left running would reach its HideAnimated and close the new pop-up too early.
  if (routine_.Running()) routine_.Stop();
  routine_ = StartRoutine(Announce(&status));
}

// Both waits count from the same shownAt on the real clock, so they don't add up errors: with
// shownAt at 10.0 the tick appears in the first frame from 10.3 on and hiding starts from 12.3 on.
eng::Routine InGameMissionCompleteView::Announce(MissionStatus* status) {
  co_await eng::NextFrame{};
  status->ShownCompleted = true;
  co_await eng::NextFrame{};
  const float shownAt = eng::Time::RealNow();
  while (eng::Time::RealNow() - shownAt < StrikeDelay) co_await eng::NextFrame{};
  if (eng::SceneObject* tick = Tick.Get()) tick->SetActive(true);
  while (eng::Time::RealNow() - shownAt < StrikeDelay + ShowTime) co_await eng::NextFrame{};
  HideAnimated();
}

void InGameMissionCompleteView::Describe(eng::TypeBuilder<InGameMissionCompleteView>& t) {
  t.Name("InGameMissionCompleteView").Base<GuiView>();
  t.Field("Text", &InGameMissionCompleteView::Text);
  t.Field("Tick", &InGameMissionCompleteView::Tick);
}

}  // namespace quarn
