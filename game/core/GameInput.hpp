#pragma once
#include <memory>

#include "engine/input/ControllerMap.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/core/SwipeRecognizer.hpp"

namespace quarn {

// Collects the heroine's four one-shot commands of this frame from swipes, game controllers and
// on-screen controls. The flags are read during the frame and cleared after all other work of it.
class GameInput : public eng::ComponentOf<GameInput, SceneSingleton<GameInput>> {
 public:
  bool Left = false;
  bool Right = false;
  bool Down = false;
  bool Up = false;

  bool Enabled() const { return enabled_; }
  // Enabling is refused while a menu is open on a TV device or the rate-us prompt is up; disabling
  // always works.
  void SetEnabled(bool enabled);

  // On-screen controls.
  void MoveLeft() { Left = true; }
  void MoveRight() { Right = true; }
  void MoveDown() { Down = true; }
  void MoveUp() { Up = true; }

  // Null before the first frame.
  SwipeRecognizer* Swipes() const { return swipeRecognizer_.get(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  static void Describe(eng::TypeBuilder<GameInput>& t);

 private:
  void OnSwipe(const SwipeRecognizer& recognizer);
  void SubscribeControllers(eng::ControllerMap& player);
  void ClearFlags() { Left = Right = Down = Up = false; }

  eng::ControllerMap* player_ = nullptr;
  std::unique_ptr<SwipeRecognizer> swipeRecognizer_;
  bool enabled_ = false;
  int endOfFrameToken_ = 0;
  int connectedToken_ = 0, disconnectedToken_ = 0, aboutToDisconnectToken_ = 0;
};

}  // namespace quarn
