/*
 * Shows a list of achievements five to a page. Setup builds the rows and buttons once; Show then
 * stores a copy of the entries and the closing callback, and ShowPage refills the same rows for
 * the page asked for. Setup must have run before Show, which uses the built parts without testing
 * them. The callback is taken out through TakeClosed wherever the view is left or shown anew, so
 * it cannot run twice.
 */
#include "game/screens/GameServicesAchievementsView.hpp"

#include <algorithm>
#include <utility>

#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/AchievementManager.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

namespace {
// Rows stand at 4.3, 2.3, 0.3, -1.7 and -3.7. Plates 1.85 high leave 0.15 between them, and the
// last ends at -4.625, just above the page buttons, whose top is at -4.775. A sixth row would
// cover those.
constexpr float FirstRowY = 4.3f;
constexpr float RowStep = 2.0f;
constexpr eng::Rgba UnlockedRow{92, 78, 40, 255};

// Size stands for "no such achievement", so a caller has to test for it before using the result as
// a type.
AchievementType TypeNamed(const std::string& name) {
  for (int i = 0; i < AchievementManager::Total; ++i)
    if (AchievementTypeName(AchievementType(i)) == name) return AchievementType(i);
  return AchievementType::Size;
}
}  // namespace

void GameServicesAchievementsView::Setup() {
  // The flag keeps a repeated Setup from building a second set of parts.
  if (!built_) Build();
  GuiView::Setup();
}

void GameServicesAchievementsView::Build() {
  built_ = true;
  eng::SceneObject& o = Frame({8.2f, 15.0f});
  ScreenBuilder::Text(o, "Title", {0, 6.55f, 0}, "UI.Achievements", 0.75f, Gold, 7.6f);
  count_ = &ScreenBuilder::Text(o, "Count", {0, 5.75f, 0}, "UI.AchievementsCount", 0.4f, White, 7.6f);
  eng::SceneObject& list = ScreenBuilder::Object(o, "Rows", {0, 0, 0});
  list.Add<FlipIfRTL>();
  for (size_t i = 0; i < rows_.size(); ++i) {
    eng::SceneObject& row =
        ScreenBuilder::Object(list, "Row" + std::to_string(i), {0, FirstRowY - RowStep * float(i), 0});
    RowParts& parts = rows_[i];
    parts.Object = &row;
    eng::SceneObject& locked = ScreenBuilder::Object(row, "Locked", {0, 0, 0});
    ScreenBuilder::Panel(locked, "Plate", {0, 0, 1}, {7.6f, 1.85f}, Row);
    ScreenBuilder::Icon(locked, "GlyphFlag", {-3.2f, 0, 0}, 0.8f);
    // The icon is looked up by its name in the tree, and is left in its own colour if it is not
    // found.
    if (auto* flag = locked.Child("GlyphFlag") ? locked.Child("GlyphFlag")->Get<GuiIcon>() : nullptr)
      flag->Color = {120, 126, 156, 150};  // still to win
    ScreenBuilder::Text(locked, "State", {3.55f, 0.5f, 0}, "UI.Locked", 0.28f, Muted, 0,
                        eng::TextAlign::Right);
    eng::SceneObject& unlocked = ScreenBuilder::Object(row, "Unlocked", {0, 0, 0});
    ScreenBuilder::Panel(unlocked, "Plate", {0, 0, 1}, {7.6f, 1.85f}, UnlockedRow);
    ScreenBuilder::Icon(unlocked, "GlyphFlag", {-3.2f, 0, 0}, 0.8f);
    ScreenBuilder::Text(unlocked, "State", {3.55f, 0.5f, 0}, "UI.Unlocked", 0.28f, Gold, 0,
                        eng::TextAlign::Right);
    parts.Locked = &locked;
    parts.Unlocked = &unlocked;
    // Title and description hang on the row itself, so the locked and unlocked looks share them.
    // The terms given here are starting values: Fill sets both keys in each of its branches.
    parts.Title = &ScreenBuilder::Text(row, "Title", {-2.6f, 0.45f, 0}, "Achievement.Dame", 0.38f, White,
                                       4.7f, eng::TextAlign::Left);
    parts.Description =
        &ScreenBuilder::Text(row, "Description", {-2.6f, -0.38f, 0}, "Achievement.MissionLevel", 0.28f, Muted,
                             6.3f, eng::TextAlign::Left);
  }
  // The pages turn in the reading direction.
  eng::SceneObject& pages = ScreenBuilder::Object(o, "Pages", {0, -5.25f, 0});
  pages.Add<FlipIfRTL>();
  previous_ =
      &ScreenBuilder::Button(pages, "PreviousButton", {-2.65f, 0, -1}, {2.6f, 0.95f}, "UI.Previous", Blue);
  pageText_ = &ScreenBuilder::Text(pages, "Page", {0, 0, 0}, "UI.Page", 0.4f, White, 2.4f);
  next_ = &ScreenBuilder::Button(pages, "NextButton", {2.65f, 0, -1}, {2.6f, 0.95f}, "UI.Next", Blue);
  leaderboard_ = &ScreenBuilder::Button(o, "LeaderboardButton", {-2.0f, -6.55f, -1}, {3.9f, 1.0f},
                                        "UI.Leaderboard", Blue);
  back_ = &ScreenBuilder::Button(o, "BackButton", {2.0f, -6.55f, -1}, {3.9f, 1.0f}, "UI.Back", Purple);
  // Neither handler checks the range, as ShowPage clamps the page it is given.
  previous_->Click = [this] { ShowPage(page_ - 1); };
  next_->Click = [this] { ShowPage(page_ + 1); };
  back_->Click = [this] { Back(); };
  // Leaving for the leaderboard does not count as closing: the callback travels on to that screen.
  // It runs here only when nothing is set to open the other screen.
  leaderboard_->Click = [this] {
    Action closed = TakeClosed();
    Release();
    if (OpenLeaderboard)
      OpenLeaderboard(std::move(closed));
    else if (closed)
      closed();
  };
}

int GameServicesAchievementsView::Pages() const {
  // Rounds up: 11 entries give 15 / 5 = 3 pages. An empty list would give 0 and is raised to 1,
  // which keeps the clamp in ShowPage valid.
  return std::max(1, int((entries_.size() + RowsPerPage - 1) / RowsPerPage));
}

void GameServicesAchievementsView::Show(const std::vector<AchievementEntry>& entries, Action closed) {
  // A caller whose list is still open gets its answer before the new list takes over.
  if (Action earlier = TakeClosed()) earlier();
  closed_ = std::move(closed);
  entries_ = entries;
  Hold(back_.Get());
  const auto unlocked = std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e.Unlocked; });
  count_->SetInteger("c", int(unlocked));
  count_->SetInteger("t", int(entries_.size()));
  ShowPage(0);
}

void GameServicesAchievementsView::ShowPage(int page) {
  page_ = std::clamp(page, 0, Pages() - 1);
  for (size_t i = 0; i < rows_.size(); ++i) {
    // On page 2, row 3 shows entry 2 * 5 + 3 = 13. Rows past the end of the list are hidden and
    // not filled.
    const size_t at = size_t(page_) * RowsPerPage + i;
    rows_[i].Object->SetActive(at < entries_.size());
    if (at < entries_.size()) Fill(rows_[i], entries_[at]);
  }
  pageText_->SetInteger("c", page_ + 1);
  pageText_->SetInteger("t", Pages());
  previous_->SetActive(page_ > 0);
  next_->SetActive(page_ + 1 < Pages());
  // A page button that just went grey hands the focus to the one that still turns.
  if (Gui::HasInstance()) {
    // Read once, before either change, so the second test does not react to what the first one
    // did. On a list of two pages, pressing next on page 0 moves the focus to previous.
    GuiView* focus = Gui::Instance().FocusView();
    if (focus == previous_.Get() && page_ == 0) Gui::Instance().UpdateFocus(next_.Get(), false);
    if (focus == next_.Get() && page_ + 1 == Pages()) Gui::Instance().UpdateFocus(previous_.Get(), false);
  }
}

void GameServicesAchievementsView::Fill(RowParts& row, const AchievementEntry& entry) {
  row.Unlocked->SetActive(entry.Unlocked);
  row.Locked->SetActive(!entry.Unlocked);
  const AchievementType type = TypeNamed(entry.Name);
  // An unknown name gets 0 without asking for its requirement, and so ends in the last branch,
  // with texts looked up by its name.
  const int required = type == AchievementType::Size ? 0 : AchievementManager::Requirement(type);
  // There are three cases: score achievements share one pair of texts with the score put in,
  // others with a requirement share the mission-level description, and the rest have a description
  // of their own.
  if (type != AchievementType::Size && AchievementManager::IsScoreAchievement(type)) {
    row.Title->SetLocalizedKey("Achievement.BestScore");
    row.Title->SetBigNum("score", BigNum(double(required)));
    row.Description->SetLocalizedKey("Achievement.BestScore.Description");
    row.Description->SetBigNum("score", BigNum(double(required)));
  } else if (required > 0) {
    row.Title->SetLocalizedKey("Achievement." + entry.Name);
    row.Description->SetLocalizedKey("Achievement.MissionLevel");
    row.Description->SetInteger("level", required);
  } else {
    row.Title->SetLocalizedKey("Achievement." + entry.Name);
    row.Description->SetLocalizedKey("Achievement." + entry.Name + ".Description");
  }
}

GameServicesAchievementsView::Action GameServicesAchievementsView::TakeClosed() {
  Action closed = std::move(closed_);
  // A moved-from std::function may still hold something, so it is emptied explicitly; the tests
  // for an open callback rely on that.
  closed_ = nullptr;
  return closed;
}

void GameServicesAchievementsView::Back() {
  // The callback is taken first and run last, after Release, so it may show this view again
  // without its new callback being lost.
  Action closed = TakeClosed();
  Release();
  if (closed) closed();
}

void GameServicesAchievementsView::Describe(eng::TypeBuilder<GameServicesAchievementsView>& t) {
  t.Name("GameServicesAchievementsView").Base<GameServicesView>();
}

}  // namespace quarn
