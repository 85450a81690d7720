#pragma once
#include <functional>
#include <vector>

#include "engine/input/Touch.hpp"

namespace eng {

class GestureKit;

enum class RecognizerState {
  Possible = 0,
  Began = 1,
  FailedOrEnded = 2,
  RecognizedAndStillRecognizing = 3,
  Recognized = 4,
};

// Base of every gesture recognizer fed by a GestureKit. A subclass reads the touches in the three
// hooks and moves its state; entering Recognized raises the recognized event at once. The kit
// then holds the recognizer until its touches end and resets it, so one stroke gives one
// recognition.
class GestureRecognizer {
 public:
  using RecognizedListener = std::function<void(GestureRecognizer&)>;

  GestureRecognizer();
  virtual ~GestureRecognizer();
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  RecognizerState State() const { return state_; }
  void SetState(RecognizerState state);

  int AddRecognizedListener(RecognizedListener listener);
  void RemoveRecognizedListener(int token);

  // The touches this recognizer follows, with their latest positions.
  const std::vector<Touch>& TrackedTouches() const { return tracked_; }
  int TrackedTouchCount() const { return int(tracked_.size()); }
  float PixelsPerCm() const;  // from the kit's screen; 96 dpi before it has one
  GestureKit* Kit() const { return kit_; }

  // Back to Possible with no tracked touches.
  virtual void Reset();

 protected:
  // New touches have already joined the tracked list when this is called.
  virtual void TouchesBegan(const std::vector<Touch>& touches) {}
  virtual void TouchesMoved(const std::vector<Touch>& touches) {}
  // The ended touches leave the tracked list right after this call.
  virtual void TouchesEnded(const std::vector<Touch>& touches) {}

 private:
  friend class GestureKit;

  RecognizerState state_ = RecognizerState::Possible;
  std::vector<Touch> tracked_;
  struct Entry {
    int token;
    RecognizedListener fn;
  };
  std::vector<Entry> listeners_;
  int nextToken_ = 1;
  GestureKit* kit_ = nullptr;
};

}  // namespace eng
