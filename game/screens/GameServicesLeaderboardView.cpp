/*
 * Shows the top of a score board, plus the player's own row when it lies further down. Setup
 * builds a fixed set of rows once; Show turns the scores into texts through Rows, fills as many
 * rows as there are, and hides the others. The closing callback waits in closed_ until the player
 * goes back, switches to the achievements, or another Show replaces it.
 */
#include "game/screens/GameServicesLeaderboardView.hpp"

#include <utility>

#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

namespace {
constexpr float FirstRowY = 4.4f;
constexpr float RowStep = 1.12f;
constexpr eng::Rgba OwnRow{112, 88, 40, 255};
}  // namespace

void GameServicesLeaderboardView::Setup() {
  if (!built_) Build();
  GuiView::Setup();
}

void GameServicesLeaderboardView::Build() {
  built_ = true;
  eng::SceneObject& o = Frame({8.2f, 15.0f});
  ScreenBuilder::Text(o, "Title", {0, 6.4f, 0}, "UI.Leaderboard", 0.75f, Gold, 7.6f);
  eng::SceneObject& list = ScreenBuilder::Object(o, "Rows", {0, 0, 0});
  list.Add<FlipIfRTL>();
  for (size_t i = 0; i < rows_.size(); ++i) {
    // The extra row sits a little apart: it is the player's own, further down the board.
    const float y = FirstRowY - RowStep * float(i) - (i == TopRows ? 0.3f : 0.0f);
    eng::SceneObject& row = ScreenBuilder::Object(list, "Row" + std::to_string(i), {0, y, 0});
    ScreenBuilder::Panel(row, "Plate", {0, 0, 1}, {7.6f, 1.0f}, Row);
    // At depth 0.5 the highlight lies between the plain plate at 1 and the texts at 0, so it
    // covers the plate and leaves the texts readable.
    eng::SceneObject& mark = ScreenBuilder::Object(row, "Own", {0, 0, 0.5f});
    ScreenBuilder::Panel(mark, "Plate", {0, 0, 0}, {7.6f, 1.0f}, OwnRow);
    RowParts& parts = rows_[i];
    parts.Object = &row;
    parts.Mark = &mark;
    parts.Rank = &Fixed(row, "Rank", {-3.1f, 0, 0}, 0.42f, Gold);
    parts.Name = &Fixed(row, "Name", {-2.4f, 0, 0}, 0.4f, White, eng::TextAlign::Left);
    parts.Score = &Fixed(row, "Score", {3.4f, 0, 0}, 0.42f, White, eng::TextAlign::Right);
  }
  eng::SceneObject& empty = ScreenBuilder::Object(o, "NoScores", {0, 2.0f, 0});
  ScreenBuilder::Text(empty, "Text", {0, 0, 0}, "UI.NoScores", 0.45f, Muted, 7.0f);
  empty_ = &empty;
  achievements_ = &ScreenBuilder::Button(o, "AchievementsButton", {-2.0f, -6.4f, -1}, {3.9f, 1.0f},
                                         "UI.Achievements", Blue);
  back_ = &ScreenBuilder::Button(o, "BackButton", {2.0f, -6.4f, -1}, {3.9f, 1.0f}, "UI.Back", Purple);
  back_->Click = [this] { Back(); };
  // The callback goes along to the achievements, and runs here only if no handler is set to open
  // them.
  achievements_->Click = [this] {
    Action closed = std::move(closed_);
    closed_ = nullptr;
    Release();
    if (OpenAchievements)
      OpenAchievements(std::move(closed));
    else if (closed)
      closed();
  };
}

// Cuts by characters, not bytes. With a limit of 4, "Marta" is cut when its fifth character
// starts, giving "Mart" and the suffix; a name of exactly 4 comes back whole. The suffix comes on
// top of the limit.
std::string GameServicesLeaderboardView::ShortName(const std::string& name, size_t characters) {
  size_t count = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    // In UTF-8 the bytes after a character's first have the top bits 10. Skipping them counts a
    // two-byte letter once and keeps the cut from splitting it.
    if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;  // inside a character
    if (count++ == characters) return name.substr(0, i) + "\xE2\x80\xA6";
  }
  return name;
}

// The scores must come in board order, because the rank is the position: index 41 becomes rank 42,
// and equal scores get different ranks. The player is matched by the full name, before it is
// shortened.
std::vector<GameServicesLeaderboardView::RowText> GameServicesLeaderboardView::Rows(
    const std::vector<eng::LeaderboardEntry>& scores, const std::string& player) {
  std::vector<RowText> rows;
  for (size_t i = 0; i < scores.size(); ++i) {
    const bool own = scores[i].player == player;
    if (i >= size_t(TopRows) && !own) continue;
    rows.push_back({std::to_string(i + 1), ShortName(scores[i].player, MaxNameCharacters),
                    std::to_string(scores[i].score), own});
    // The first own entry below the top rows ends the search, so there is at most one extra row.
    if (i >= size_t(TopRows)) break;
  }
  return rows;
}

void GameServicesLeaderboardView::Show(const std::vector<eng::LeaderboardEntry>& scores,
                                       const std::string& player, Action closed) {
  // exchange empties closed_ before the call, so the earlier callback finds nothing left to run
  // twice.
  if (closed_) std::exchange(closed_, nullptr)();
  closed_ = std::move(closed);
  Hold(back_.Get());
  const std::vector<RowText> rows = Rows(scores, player);
  shown_ = int(rows.size());
  // The rows come in board order; a player further down than the top ones fills the row set apart.
  for (size_t i = 0; i < rows_.size(); ++i) {
    RowParts& parts = rows_[i];
    // An empty board hides each row, and the note about missing scores shows instead.
    parts.Object->SetActive(i < rows.size());
    if (i >= rows.size()) continue;
    parts.Mark->SetActive(rows[i].Own);
    parts.Rank->SetText(rows[i].Rank);
    parts.Name->SetText(rows[i].Name);
    parts.Score->SetText(rows[i].Score);
  }
  empty_->SetActive(rows.empty());
}

void GameServicesLeaderboardView::Back() {
  Action closed = std::move(closed_);
  closed_ = nullptr;
  // Released before the callback runs, so whatever the callback opens comes after this view has
  // let go.
  Release();
  if (closed) closed();
}

void GameServicesLeaderboardView::Describe(eng::TypeBuilder<GameServicesLeaderboardView>& t) {
  t.Name("GameServicesLeaderboardView").Base<GameServicesView>();
}

}  // namespace quarn
