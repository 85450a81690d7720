/*
 * Collects the positions of a touch from press to lift and decides whether they form a quick,
 * nearly straight stroke. TouchesBegan starts a list of points and a clock, TouchesMoved extends
 * the list, and TouchesEnded adds the last point; the latter two hand the judgement to
 * CheckForSwipeCompletion. A stroke that passes leaves its velocity and direction behind, and the
 * recogniser state decides which of the handlers may act.
 */
#include "game/core/SwipeRecognizer.hpp"

#include <cmath>
#include <numbers>

#include "engine/loop/Time.hpp"
#include "engine/platform/Formats.hpp"
#include "game/gui/Gui.hpp"

namespace quarn {

namespace {
constexpr size_t ReservedPoints = 64;
constexpr float MaxPathOverDistance = 1.1f;

std::string PointText(eng::Vec2 p) {
  return "(" + eng::Formats::FloatText(p.x) + ", " + eng::Formats::FloatText(p.y) + ")";
}
}  // namespace

const char* SwipeDirectionName(SwipeDirection direction) {
  switch (direction) {
    case SwipeDirection::Left:
      return "Left";
    case SwipeDirection::Right:
      return "Right";
    case SwipeDirection::Up:
      return "Up";
    case SwipeDirection::Down:
      return "Down";
  }
  return "None";
}

SwipeRecognizer::SwipeRecognizer(float minimumDistanceCm) : minimumDistance_(minimumDistanceCm) {
  points_.reserve(ReservedPoints);
}

// Acts only from Possible, so another finger landing during a stroke does not restart it. A wrong
// touch count leaves the state alone, and a later touch can still start the stroke.
void SwipeRecognizer::TouchesBegan(const std::vector<eng::Touch>&) {
  if (State() != eng::RecognizerState::Possible) return;
  const int count = TrackedTouchCount();
  if (count < minimumNumberOfTouches || count > maximumNumberOfTouches) return;
  points_.clear();
  points_.push_back(FirstTouchPosition());
  startTime_ = eng::Time::Now();
  SetState(eng::RecognizerState::Began);
}

void SwipeRecognizer::TouchesMoved(const std::vector<eng::Touch>&) {
  if (State() != eng::RecognizerState::Began) return;
  points_.push_back(FirstTouchPosition());
  // A failed check here changes nothing: the stroke may still be too short, so it goes on
  // collecting points.
  if (triggerWhenCriteriaMet && CheckForSwipeCompletion()) SetState(eng::RecognizerState::Recognized);
}

void SwipeRecognizer::TouchesEnded(const std::vector<eng::Touch>&) {
  if (State() == eng::RecognizerState::Began) {
    // With the lift-off point added, even a stroke that had no move in between has the two points
    // the check asks for.
    points_.push_back(FirstTouchPosition());
    // A failed stroke waits in FailedOrEnded; the kit resets it when its touches are gone.
    SetState(CheckForSwipeCompletion() ? eng::RecognizerState::Recognized
                                       : eng::RecognizerState::FailedOrEnded);
  } else if (State() == eng::RecognizerState::RecognizedAndStillRecognizing) {
    Reset();
  }
}

bool SwipeRecognizer::CheckForSwipeCompletion() {
  const float elapsed = eng::Time::Now() - startTime_;
  if (timeToSwipe > 0 && elapsed > timeToSwipe) return false;
  if (points_.size() < 2) return false;
  const eng::Vec2 start = points_.front(), end = points_.back();
  const float distance = eng::Vec2::Distance(start, end);
  const float pixelsPerCm = PixelsPerCm();
  if (distance / pixelsPerCm < minimumDistance_) return false;
  float path = 0;
  for (size_t i = 1; i < points_.size(); ++i) path += eng::Vec2::Distance(points_[i - 1], points_[i]);
  // With the ends 100 pixels apart, the summed path may be at most 110 pixels.
  if (path > distance * MaxPathOverDistance) return false;  // the stroke must be nearly straight
  swipeVelocity_ = elapsed > 0 ? distance / pixelsPerCm / elapsed : 0;
  const eng::Vec2 d = end - start;
  // In double, then to float, so exact diagonals land exactly on the inclusive bounds.
  float counterClockwise = float(std::atan2(double(d.y), double(d.x)) * 180.0 / std::numbers::pi);
  if (counterClockwise < 0) counterClockwise += 360.0f;
  // The angle is turned clockwise: a stroke along (0, 1) gives 90, then 270, which is Up.
  completedSwipeDirection_ = DirectionOf(360.0f - counterClockwise, Gui::AppleTV());
  return true;
}

// The bounds overlap at their ends, so the order of tests settles diagonals: 225 is Up, not Left,
// and 135 is Left, not Down. On the TV the vertical ranges widen from 90 to 110 degrees. Right
// takes what remains, including the wrap from 360 to 0.
SwipeDirection SwipeRecognizer::DirectionOf(float angle, bool tv) {
  const auto within = [angle](float lo, float hi) { return angle >= lo && angle <= hi; };
  if (tv) {
    if (within(215, 325)) return SwipeDirection::Up;
    if (within(145, 215)) return SwipeDirection::Left;
    if (within(35, 145)) return SwipeDirection::Down;
    return SwipeDirection::Right;
  }
  if (within(225, 315)) return SwipeDirection::Up;
  if (within(135, 225)) return SwipeDirection::Left;
  if (within(45, 135)) return SwipeDirection::Down;
  return SwipeDirection::Right;
}

std::string SwipeRecognizer::ToString() const {
  const std::string kitText = "SwipeRecognizer, state: " + std::to_string(int(State())) +
                              ", touches: " + std::to_string(TrackedTouchCount());
  return kitText + ", swipe direction: " + SwipeDirectionName(completedSwipeDirection_) +
         ", swipe velocity: " + eng::Formats::FloatText(swipeVelocity_) +
         ", start point: " + PointText(StartPoint()) + ", end point: " + PointText(EndPoint());
}

}  // namespace quarn
