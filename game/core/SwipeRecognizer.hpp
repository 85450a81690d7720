#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/GestureRecognizer.hpp"

namespace quarn {

enum class SwipeDirection : uint32_t { Left = 1, Right = 2, Up = 4, Down = 8 };

// Turns a short, nearly straight touch stroke into one of four directions. Distances are in
// centimetres of the screen (the kit's pixels per centimetre); the duration is scaled game time.
class SwipeRecognizer : public eng::GestureRecognizer {
 public:
  SwipeRecognizer() : SwipeRecognizer(2.0f) {}
  explicit SwipeRecognizer(float minimumDistanceCm);

  float timeToSwipe = 0.5f;  // seconds; 0 or less: no limit
  int32_t minimumNumberOfTouches = 1;
  int32_t maximumNumberOfTouches = 2;
  bool triggerWhenCriteriaMet = true;  // recognise while the finger still moves

  float SwipeVelocity() const { return swipeVelocity_; }  // centimetres per second
  SwipeDirection CompletedSwipeDirection() const { return completedSwipeDirection_; }
  eng::Vec2 StartPoint() const { return points_.empty() ? eng::Vec2{} : points_.front(); }
  eng::Vec2 EndPoint() const { return points_.empty() ? eng::Vec2{} : points_.back(); }
  std::string ToString() const;

 protected:
  void TouchesBegan(const std::vector<eng::Touch>& touches) override;
  void TouchesMoved(const std::vector<eng::Touch>& touches) override;
  void TouchesEnded(const std::vector<eng::Touch>& touches) override;

 private:
  bool CheckForSwipeCompletion();
  static SwipeDirection DirectionOf(float clockwiseAngle, bool tv);
  eng::Vec2 FirstTouchPosition() const { return TrackedTouches().front().position; }

  float swipeVelocity_ = 0;
  SwipeDirection completedSwipeDirection_ = SwipeDirection::Right;
  float minimumDistance_;
  std::vector<eng::Vec2> points_;
  float startTime_ = 0;
};

const char* SwipeDirectionName(SwipeDirection direction);

}  // namespace quarn
