#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/GameServicesScreens.hpp"
#include "game/screens/GameServicesView.hpp"

namespace quarn {

// The local provider's achievements: how many are unlocked, then a page of them at a time, each with
// its title, what earns it and whether it is unlocked. Previous and next turn the pages; a button
// switches to the leaderboard; closing runs the callback once, whichever of the two the player leaves.
class GameServicesAchievementsView : public eng::ComponentOf<GameServicesAchievementsView, GameServicesView> {
 public:
  using Action = std::function<void()>;
  static constexpr int RowsPerPage = 5;
  // Switches to the leaderboard, handing over the callback.
  std::function<void(Action closed)> OpenLeaderboard;

  using GuiView::Show;
  void Show(const std::vector<AchievementEntry>& entries, Action closed);
  void ShowPage(int page);

  int Page() const { return page_; }
  int Pages() const;
  GuiButton* BackButton() const { return back_.Get(); }
  GuiButton* NextButton() const { return next_.Get(); }
  GuiButton* PreviousButton() const { return previous_.Get(); }
  GuiButton* LeaderboardButton() const { return leaderboard_.Get(); }

  static void Describe(eng::TypeBuilder<GameServicesAchievementsView>& t);

 protected:
  void Setup() override;
  void Back() override;

 private:
  struct RowParts {
    eng::Ref<eng::SceneObject> Object, Unlocked, Locked;
    eng::Ref<TextSource> Title, Description;
  };
  void Build();
  void Fill(RowParts& row, const AchievementEntry& entry);
  Action TakeClosed();

  std::vector<AchievementEntry> entries_;
  Action closed_;
  std::array<RowParts, RowsPerPage> rows_{};
  eng::Ref<TextSource> count_, pageText_;
  eng::Ref<GuiButton> back_, next_, previous_, leaderboard_;
  int page_ = 0;
  bool built_ = false;
};

}  // namespace quarn
