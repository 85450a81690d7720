#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Ref.hpp"
#include "engine/services/GameServicesProvider.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/GameServicesView.hpp"

namespace quarn {

// The local provider's score leaderboard: the best runs, best first, with the signed-in player's row
// marked (and added below the top ones with its rank when it is further down). A button switches to
// the achievements; closing runs the callback once, whichever of the two screens the player leaves.
class GameServicesLeaderboardView : public eng::ComponentOf<GameServicesLeaderboardView, GameServicesView> {
 public:
  using Action = std::function<void()>;
  static constexpr int TopRows = 8;
  static constexpr size_t MaxNameCharacters = 13;
  // Switches to the achievements, handing over the callback.
  std::function<void(Action closed)> OpenAchievements;

  using GuiView::Show;
  void Show(const std::vector<eng::LeaderboardEntry>& scores, const std::string& player, Action closed);

  // What the rows show: rank, name, score, and whether the row is the player's.
  struct RowText {
    std::string Rank, Name, Score;
    bool Own = false;
  };
  static std::vector<RowText> Rows(const std::vector<eng::LeaderboardEntry>& scores,
                                   const std::string& player);
  // A name cut to at most `characters` letters (whole UTF-8 characters), with an ellipsis when cut.
  static std::string ShortName(const std::string& name, size_t characters);

  GuiButton* BackButton() const { return back_.Get(); }
  GuiButton* AchievementsButton() const { return achievements_.Get(); }
  int ShownRows() const { return shown_; }

  static void Describe(eng::TypeBuilder<GameServicesLeaderboardView>& t);

 protected:
  void Setup() override;
  void Back() override;

 private:
  struct RowParts {
    eng::Ref<eng::SceneObject> Object, Mark;
    eng::Ref<TextSource> Rank, Name, Score;
  };
  void Build();

  Action closed_;
  std::array<RowParts, TopRows + 1> rows_{};
  eng::Ref<eng::SceneObject> empty_;
  eng::Ref<GuiButton> back_, achievements_;
  int shown_ = 0;
  bool built_ = false;
};

}  // namespace quarn
