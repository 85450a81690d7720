/*
 * Turns swipes, controller buttons and on-screen controls into four flags that last one frame.
 * OnCreate registers the clearing at the end of the frame, and OnStart builds the swipe recognizer
 * and subscribes to the controllers. From then on OnFrame polls the buttons and the ongoing swipe,
 * while finished swipes arrive through the listener. Both ways check the enabled state, and
 * OnDestroy takes back what was registered.
 */
#include "game/core/GameInput.hpp"

#include <string>

#include "engine/input/GestureKit.hpp"
#include "engine/input/Input.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/Game.hpp"
#include "game/gui/Gui.hpp"

namespace quarn {

namespace {
constexpr float TvSwipeDistanceCm = 0.2f;
constexpr float SwipeDistanceCm = 0.1f;

std::string ControllerText(const eng::JoystickInfo& info) {
  return " Name = " + info.name + " Id = " + std::to_string(info.id) + " Type = " + info.type;
}
}  // namespace

void GameInput::SetEnabled(bool enabled) {
  if (!enabled) {
    enabled_ = false;
    return;
  }
  // A menu open on a TV device and the visible rate-us prompt keep input off.
  if (!Gui::HasInstance()) {
    // Without a GUI there is no menu or prompt that could hold input back.
    enabled_ = true;
    return;
  }
  const GuiView* rateUs = Gui::Instance().Registry().Get("RateUs");
  // A refused request also switches off input that was on, and it is not remembered: once the menu
  // or prompt has closed, someone must enable input again.
  enabled_ = !Gui::Instance().Active() && !(rateUs && rateUs->Visible());
}

void GameInput::OnCreate() {
  SceneSingleton<GameInput>::OnCreate();
  // Clearing at the end of the frame, not in OnFrame, lets components read the flags whether they
  // update before or after this one.
  endOfFrameToken_ = Owner().GetEngine().AddEndOfFrameCallback([this] { ClearFlags(); });
}

void GameInput::OnStart() {
  SetEnabled(true);
  swipeRecognizer_ = std::make_unique<SwipeRecognizer>(Gui::AppleTV() ? TvSwipeDistanceCm : SwipeDistanceCm);
  swipeRecognizer_->AddRecognizedListener(
      [this](eng::GestureRecognizer& r) { OnSwipe(static_cast<const SwipeRecognizer&>(r)); });
  eng::Engine& engine = Owner().GetEngine();
  engine.Gestures().AddRecognizer(*swipeRecognizer_);

  eng::ControllerMap& player = engine.Controllers();
  player_ = &player;
  eng::Log::Info("Joysticks connected: " + std::to_string(player.JoystickCount()), this);
  // Controllers plugged in before this point are assigned here, because the listeners that handle
  // later ones are only added below.
  for (const eng::JoystickInfo& joystick : player.Joysticks()) player.AssignJoystick(joystick.id);
  eng::Log::Info("Player joysticks: " + std::to_string(player.PlayerJoystickCount()), this);
  SubscribeControllers(player);
}

void GameInput::SubscribeControllers(eng::ControllerMap& player) {
  // The start screen rebuilds its controller hints on these events once that screen exists.
  connectedToken_ = player.AddConnectedListener([this](const eng::JoystickInfo& info) {
    eng::Log::Info("A controller was connected!" + ControllerText(info), this);
    player_->AssignJoystick(info.id);
  });
  disconnectedToken_ = player.AddDisconnectedListener([this](const eng::JoystickInfo& info) {
    eng::Log::Info("A controller was disconnected!" + ControllerText(info), this);
    player_->RemoveJoystick(info.id);
  });
  // Only logs; the joystick is taken from the player by the disconnected event.
  aboutToDisconnectToken_ = player.AddAboutToDisconnectListener([this](const eng::JoystickInfo& info) {
    eng::Log::Info("A controller is being disconnected!" + ControllerText(info), this);
  });
}

void GameInput::OnFrame() {
  // R gives up the run in progress and starts a new one, as the pause screen's restart does. It is a
  // key like any other, so a recorded session that restarts replays the restart.
  if (Owner().GetEngine().GetInput().GetKeyDown(eng::Key::R) && Game::HasInstance() &&
      Game::Instance().Started)
    Game::Instance().Restart(false);
  // The restart key is handled above this check and so works while input is off. A set player_
  // also means the recognizer used below exists, as OnStart creates it first.
  if (!enabled_ || !player_) return;
  if (player_->GetButtonDown(int(eng::ControllerAction::Left))) Left = true;
  if (player_->GetButtonDown(int(eng::ControllerAction::Right))) Right = true;
  if (player_->GetButtonDown(int(eng::ControllerAction::Up))) Up = true;
  if (player_->GetButtonDown(int(eng::ControllerAction::Down))) Down = true;
  // The flags are cleared after each frame, so a stroke still held down has to set its flag again
  // here, which repeats the command for as long as it lasts.
  if (swipeRecognizer_->State() == eng::RecognizerState::RecognizedAndStillRecognizing)
    OnSwipe(*swipeRecognizer_);
}

void GameInput::OnSwipe(const SwipeRecognizer& recognizer) {
  // The recognizer's listener calls in whether or not input is on, so the check in OnFrame does
  // not cover this path.
  if (!enabled_) return;
  // A stroke that starts on a GUI view belongs to the GUI.
  if (Gui::HasInstance()) {
    const eng::Vec2 start = recognizer.StartPoint();
    if (Gui::Instance().FindViewInPosition({start.x, start.y, 0})) return;
  }
  switch (recognizer.CompletedSwipeDirection()) {
    case SwipeDirection::Left:
      Left = true;
      break;
    case SwipeDirection::Right:
      Right = true;
      break;
    case SwipeDirection::Up:
      Up = true;
      break;
    case SwipeDirection::Down:
      Down = true;
      break;
  }
}

void GameInput::OnDestroy() {
  eng::Engine& engine = Owner().GetEngine();
  engine.RemoveEndOfFrameCallback(endOfFrameToken_);
  // Still null if the component goes before OnStart ran; there are no controller listeners to
  // remove then.
  if (player_) {
    player_->RemoveListener(connectedToken_);
    player_->RemoveListener(disconnectedToken_);
    player_->RemoveListener(aboutToDisconnectToken_);
  }
  swipeRecognizer_.reset();  // leaves the kit
  SceneSingleton<GameInput>::OnDestroy();
}

void GameInput::Describe(eng::TypeBuilder<GameInput>& t) {
  t.Name("GameInput").Base<SceneSingleton<GameInput>>();
  t.Runtime("Left", &GameInput::Left);
  t.Runtime("Right", &GameInput::Right);
  t.Runtime("Down", &GameInput::Down);
  t.Runtime("Up", &GameInput::Up);
}

}  // namespace quarn
