/*
 * Fills the mission panel and runs its reveal. ShowAnimated does the immediate part (old lines
 * emptied, level, panel height) and starts ShowSet, which lays the lines out over two frames and
 * then reveals them one by one. showing_ holds that routine so that a second opening can replace
 * it.
 */
#include "game/screens/MissionsView.hpp"

#include "engine/coro/Awaitables.hpp"
#include "game/core/Game.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/screens/MissionText.hpp"

namespace quarn {

namespace {
// Local position that keeps filled lines out of the picture until CenterAndSize has placed them.
constexpr eng::Vec3 OutOfSight{1000, 1000, 1000};
}  // namespace

void MissionsView::ShowAnimated() {
  for (const auto& ref : MissionTexts)
    if (MissionText* line = ref.Get()) line->Clear();
  const int level = MissionManager::HasInstance() ? MissionManager::Instance().Level() : 1;
  if (eng::SceneObject* parent = LevelParent.Get()) parent->SetActive(level > 1);
  if (TextSource* text = LevelText.Get()) text->SetInteger("level", level);
  if (eng::SceneObject* panel = Panel.Get()) {
    const bool inRun = Game::HasInstance() && Game::Instance().Started;
    const eng::Vec3 p = panel->GetTransform().LocalPosition();
    panel->GetTransform().SetLocalPosition({p.x, inRun ? PausedY : StartY, p.z});
  }
  GuiView::ShowAnimated();
  // A reveal left from an earlier opening would go on writing to the same lines, so it ends before
  // the new one starts.
  if (showing_.Running()) StopRoutine(showing_);
  MissionSet* set = MissionManager::HasInstance() ? MissionManager::Instance().CurrentMissionSet() : nullptr;
  showing_ = StartRoutine(ShowSet(set));
}

eng::Routine MissionsView::ShowSet(MissionSet* set) {
  if (eng::SceneObject* done = SetCompleteMessage.Get()) done->SetActive(set && set->Completed());
  // A null set means there are no current missions: this message shows and the lines stay as empty
  // as ShowAnimated left them.
  if (eng::SceneObject* all = AllCompleteMessage.Get()) all->SetActive(!set);
  if (!set) co_return;
  const std::array<MissionText*, 3> lines{MissionTexts[0].Get(), MissionTexts[1].Get(),
                                          MissionTexts[2].Get()};
  for (size_t i = 0; i < lines.size(); ++i)
    if (MissionText* line = lines[i]) {
      line->SetMissionStatus(&set->Missions[i]);
      line->ShowIncomplete();
      line->Owner().GetTransform().SetLocalPosition(OutOfSight);
    }
  // The lines hold their text for a frame before they are measured, and get another frame after
  // placement before the reveal.
  co_await eng::NextFrame{};
  MissionText::CenterAndSize(lines, MaxFontSize);
  co_await eng::NextFrame{};
  for (size_t i = 0; i < lines.size(); ++i) {
    MissionStatus& status = set->Missions[i];
    MissionText* line = lines[i];
    if (!line) continue;
    if (status.ShownCompleted) {
      line->ShowComplete();
    } else if (status.Progress >= status.Mission.Count) {
      // Marked before the animation, so a reveal stopped halfway shows this mission as plainly
      // complete next time instead of striking it again.
      status.ShownCompleted = true;
      line->ShowCompleteAnimated();
      co_await eng::Seconds(AnnounceWait);
    } else {
      line->ShowIncomplete();
    }
    co_await eng::RealSeconds(LineWait);
  }
}

void MissionsView::Describe(eng::TypeBuilder<MissionsView>& t) {
  t.Name("MissionsView").Base<GuiView>();
  t.Field("LevelParent", &MissionsView::LevelParent);
  t.Field("LevelText", &MissionsView::LevelText);
  t.Field("MaxFontSize", &MissionsView::MaxFontSize);
  t.Field("SetCompleteMessage", &MissionsView::SetCompleteMessage);
  t.Field("AllCompleteMessage", &MissionsView::AllCompleteMessage);
  t.Field("Panel", &MissionsView::Panel);
  t.Field("StartY", &MissionsView::StartY);
  t.Field("PausedY", &MissionsView::PausedY);
}

}  // namespace quarn
