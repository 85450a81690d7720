#pragma once
#include <memory>

#include "game/services/AdProvider.hpp"

namespace quarn {

// The development stand-in for an ad network, used on desktop: 10 videos and 3 interstitials per start
// (an interstitial is always offered; a video while any is left). Showing either covers the screen with
// a magenta card reading "Estas viendo un video ad" for CardSeconds of real time, after which it counts
// as watched; Enter or Space ends it as watched , Escape as skipped, and End()
// settles it from code (the "Error" answer included). Texts are developer texts, not localised.
class EditorProvider : public AdProvider {
 public:
  enum class Outcome { Watched, Skipped, Error };
  static constexpr int StartVideos = 10;
  static constexpr int StartInterstitials = 3;
  static constexpr double CardSeconds = 3.0;
  static constexpr const char* CardText = "Estas viendo un video ad";

  explicit EditorProvider(eng::Engine& engine);
  ~EditorProvider() override;

  bool VRAvailable() const override { return videos_ > 0; }
  bool ISAvailable() const override { return true; }
  eng::Routine _ShowInterstitial() override;
  eng::Routine _ShowVideo() override;
  void RunGui() override;

  int Videos() const { return videos_; }
  int Interstitials() const { return interstitials_; }
  bool CardShowing() const { return showing_; }
  // Ends the card on screen with that answer; nothing when none is up.
  void End(Outcome outcome);

 private:
  eng::Routine ShowCard();
  void ReadKeys();

  int videos_ = StartVideos;
  int interstitials_ = StartInterstitials;
  bool showing_ = false;
  double shownAt_ = 0;
  Outcome outcome_ = Outcome::Watched;
  bool ended_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quarn
