#pragma once
#include <vector>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;
class GuiPanel;
class TextSource;

// The lose screen: the run's coins pour into the prize jar as fireflies, the mission level multiplies
// them into the score, the best score is kept and posted, a video may pour the coins a second time,
// and a full jar opens a new character (or pays hearts once every character is owned).
class LoseView : public eng::ComponentOf<LoseView, GuiView> {
 public:
  eng::Ref<GuiButton> RestartButton, CompleteButton, LeaderboardButton, SkipButton, WatchAdButton,
      DontWatchAdButton;
  eng::Ref<TextSource> PrizePercentage;  // "percentage"
  eng::Ref<TextSource> ScoreText;        // "score"
  eng::Ref<TextSource> BestScoreText;    // "score"
  eng::Ref<TextSource> WatchAdText;      // "num"
  eng::Ref<TextSource> SaveMesText;      // "S"
  eng::Ref<TextSource> MultiplierText;   // "m"
  eng::Ref<eng::SceneObject> Buttons, BestContainer, NewBestContainer, MultiplierContainer,
      WatchAdBannerContainer;
  // The jar's glow rises with the fill; the jar fireflies and the pouring ones are children of these.
  eng::Ref<GuiPanel> PrizeFill;
  float PrizeFillHeight = 3;
  eng::Ref<eng::SceneObject> BottleFireflies, FlowFireflies;
  eng::Vec3 FlowFrom{0, 4.6f, 0}, FlowTo{0, 1.2f, 0};
  float MinFlowRate = 1, MaxFlowRate = 20;
  float CoinFlowTime = 2, CoinFlowWait = 0.75f;
  float MultiplyTime = 0.6f;  // how long the multiplier shows before the product appears

  static constexpr int MaxStoredScore = 99999998;

  void ShowAnimated() override;
  void UpdateScoreText() { SetScoreText(score_); }
  void SetScoreText(int n);
  void UpdateBestScoreText();
  void UpdatePrizeCounter();
  static int CurrentPrizeCoins();
  // The jar's percentage for `prize` fireflies in a jar of `size`: rounded half to even, never 100
  // before the jar is really full.
  static int PrizePercent(int prize, int size);
  // Records score as the best when the rules allow it; returns whether it is a new best.
  static bool RecordBestScore(int score);

  int Score() const { return score_; }
  bool NewBest() const { return newBest_; }
  bool Finished() const { return finished_; }
  int JarFirefliesShown() const { return jarFireflies_; }
  GuiButton* DefaultButton() const;

  bool HandlesMenuButton() override { return Visible() && !Hiding(); }
  bool OnMenuButton() override;

  void Message(const std::string& message) override;
  static void Describe(eng::TypeBuilder<LoseView>& t);

 protected:
  // The buttons are bound once the builder has set the fields.
  void OnStart() override;

 private:
  eng::Routine LoseRoutine();
  eng::Routine Pour(int amount, bool updateScoreText);
  eng::Routine WatchAdRoutine();
  eng::Routine UnlockRoutine();
  eng::Routine PlayIfAny(const char* sequence);
  void ShowScoreAndButtons();
  void SetDefault(GuiButton* button);
  void Complete();
  void Restart();
  void SetFlow(float t, bool flowing);
  static int MissionLevel();

  eng::Ref<GuiButton> defaultButton_;
  int score_ = 0;
  int level_ = 1;
  bool newBest_ = false;
  bool skipped_ = false;
  bool pourSkipped_ = false;
  bool finished_ = false;
  int jarFireflies_ = 0;
  eng::RoutineHandle routine_;
};

}  // namespace quarn
