#pragma once
#include <functional>
#include <string>

#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/GameServicesView.hpp"

namespace quarn {

// The local provider's sign-in question: the player's name and what signing in keeps (the cloud copy,
// achievements, the leaderboard), with "Sign in" and "Not now". The back key answers "Not now".
class GameServicesSignInView : public eng::ComponentOf<GameServicesSignInView, GameServicesView> {
 public:
  // Shows the question; `answer` runs once, with the player's choice. A question still open is
  // answered "not now" first.
  void Ask(const std::string& player, std::function<void(bool accepted)> answer);

  GuiButton* SignInButton() const { return signIn_.Get(); }
  GuiButton* NotNowButton() const { return notNow_.Get(); }

  static void Describe(eng::TypeBuilder<GameServicesSignInView>& t);

 protected:
  void Setup() override;
  void Back() override { Answer(false); }

 private:
  void Build();
  void Answer(bool accepted);

  std::function<void(bool)> answer_;
  eng::Ref<TextSource> text_;
  eng::Ref<GuiButton> signIn_, notNow_;
  bool built_ = false;
};

}  // namespace quarn
