/*
 * Builds the sign-in question and carries its answer back to the caller. Ask stores the callback,
 * fills in the name and takes input through the base view's Hold; both buttons and the back key
 * end in Answer. Ask writes into widgets that Setup creates once, so Setup must have run before
 * it.
 */
#include "game/screens/GameServicesSignInView.hpp"

#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

void GameServicesSignInView::Setup() {
  if (!built_) Build();
  GuiView::Setup();
}

void GameServicesSignInView::Build() {
  built_ = true;
  eng::SceneObject& o = Frame({7.8f, 7.4f});
  ScreenBuilder::Icon(o, "GlyphFlag", {0, 2.45f, 0}, 1.0f);
  ScreenBuilder::Text(o, "Title", {0, 1.4f, 0}, "UI.GameServices", 0.62f, Gold, 7.2f);
  text_ = &ScreenBuilder::Text(o, "Text", {0, -0.2f, 0}, "UI.SignInText", 0.38f, White, 7.0f);
  // The answer to give comes first in the reading direction.
  eng::SceneObject& buttons = ScreenBuilder::Object(o, "Buttons", {0, 0, 0});
  buttons.Add<FlipIfRTL>();
  signIn_ =
      &ScreenBuilder::Button(buttons, "SignInButton", {-1.9f, -2.55f, -1}, {3.55f, 1.1f}, "Login", Green);
  notNow_ =
      &ScreenBuilder::Button(buttons, "NotNowButton", {1.9f, -2.55f, -1}, {3.55f, 1.1f}, "UI.NotNow", Purple);
  signIn_->Click = [this] { Answer(true); };
  notNow_->Click = [this] { Answer(false); };
}

void GameServicesSignInView::Ask(const std::string& player, std::function<void(bool)> answer) {
  if (answer_) Answer(false);
  answer_ = std::move(answer);
  text_->SetString("name", player);
  Hold(signIn_.Get());
}

void GameServicesSignInView::Answer(bool accepted) {
  // The callback leaves the member before it runs, so it runs once and may itself call Ask without
  // losing the new callback. Release comes first so that it finds input already given back.
  std::function<void(bool)> answer = std::move(answer_);
  answer_ = nullptr;
  Release();
  if (answer) answer(accepted);
}

void GameServicesSignInView::Describe(eng::TypeBuilder<GameServicesSignInView>& t) {
  t.Name("GameServicesSignInView").Base<GameServicesView>();
}

}  // namespace quarn
