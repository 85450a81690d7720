#pragma once
#include <vector>

#include "engine/input/GestureRecognizer.hpp"
#include "engine/input/Input.hpp"

namespace eng {

// Feeds the frame's touches to its recognizers in registration order. Until the first real touch
// is seen the mouse's left button stands in as touch 0; after that the mouse is ignored for good.
// The kit never adds the mouse to Input's touch list.
class GestureKit {
 public:
  static constexpr int MouseFinger = 0;

  GestureKit();
  ~GestureKit();
  GestureKit(const GestureKit&) = delete;
  GestureKit& operator=(const GestureKit&) = delete;

  // Not owned; a recognizer unregisters itself when destroyed.
  void AddRecognizer(GestureRecognizer& recognizer);
  void RemoveRecognizer(GestureRecognizer& recognizer);

  void Update(const Input& input);

  float PixelsPerCm() const { return dpi_ / 2.54f; }
  bool MouseEmulated() const { return mouseEnabled_; }
  // The touches the recognizers saw this frame (real ones, or the emulated mouse).
  const std::vector<Touch>& FeedTouches() const { return feed_; }

 private:
  void BuildFeed(const Input& input);
  void EmulateMouse(const Input& input);
  void Dispatch(GestureRecognizer& r);

  std::vector<GestureRecognizer*> recognizers_;
  std::vector<GestureRecognizer*> order_;  // this frame's dispatch order
  std::vector<Touch> feed_, began_, moved_, ended_;
  float dpi_ = 96.0f;
  bool mouseEnabled_ = true;
  bool mouseTouchActive_ = false;
  bool mouseEndPending_ = false;
  Vec2 mouseLast_;
};

}  // namespace eng
