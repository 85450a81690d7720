#pragma once
#include <cstddef>
#include <vector>

#include "engine/input/ControllerMap.hpp"
#include "engine/input/InputEvent.hpp"

namespace eng {

enum class SwipeDirection { Left, Right, Up, Down };

// A queue of timed raw events for headless runs and tests. Events are written at a cursor (seconds of
// real time since start-up) that each shorthand moves to its own end, and each event is delivered in
// the input phase of the first frame that starts at or after its time. Pixels have their origin at
// the bottom-left, like every InputEvent.
class ScriptedInput {
 public:
  ScriptedInput(int screenWidth, int screenHeight, float dpi);

  // --- the cursor ---
  ScriptedInput& At(double seconds);
  ScriptedInput& Wait(double seconds);
  double Cursor() const { return cursor_; }

  // --- raw events at the cursor ---
  ScriptedInput& Add(const InputEvent& event);
  ScriptedInput& TouchDown(int finger, Vec2 pixel);
  ScriptedInput& TouchMove(int finger, Vec2 pixel);
  ScriptedInput& TouchUp(int finger, Vec2 pixel);
  ScriptedInput& MouseDown(int button, Vec2 pixel);
  ScriptedInput& MouseUp(int button, Vec2 pixel);
  ScriptedInput& MouseMove(Vec2 pixel);
  ScriptedInput& KeyDown(Key key);
  ScriptedInput& KeyUp(Key key);
  ScriptedInput& PadDown(int controller, PadButton button);
  ScriptedInput& PadUp(int controller, PadButton button);
  ScriptedInput& JoystickButton(int controller, int button, bool down);
  ScriptedInput& Connect(int controller, std::string name, std::string kind = "Virtual");
  ScriptedInput& Disconnect(int controller);
  ScriptedInput& Pause();
  ScriptedInput& Resume();
  ScriptedInput& FocusLost();
  ScriptedInput& FocusGained();
  ScriptedInput& ScreenSize(int width, int height, float dpi = 0);  // dpi 0 keeps the current one

  // --- shorthands; each starts at the cursor and leaves it where it ends ---
  // One finger from `from` (the screen centre when omitted) over `cm` centimetres at the current
  // dpi, with a move every 1/60 s, lifted after `seconds`.
  ScriptedInput& Swipe(SwipeDirection direction, float cm, double seconds);
  ScriptedInput& Swipe(SwipeDirection direction, float cm, double seconds, Vec2 from, int finger = 0);
  // Down now, up one frame later, in the same place.
  ScriptedInput& Tap(Vec2 pixel, int finger = 0);
  // The keyboard key that the system player maps to the action, held for one frame.
  ScriptedInput& Press(ControllerAction action);
  // Goes to the background (focus lost, then pause) and comes back `seconds` later.
  ScriptedInput& Background(double seconds);
  // Swaps the screen's width and height.
  ScriptedInput& Rotate();

  // Appends every event due by `now` (the real time at which the frame starts), in script order.
  void Poll(double now, std::vector<InputEvent>& out);
  bool Finished() const { return next_ == events_.size(); }
  size_t Pending() const { return events_.size() - next_; }
  float Dpi() const { return dpi_; }
  Vec2 ScreenCentre() const { return {float(width_) * 0.5f, float(height_) * 0.5f}; }

  static constexpr double FrameSeconds = 1.0 / 60.0;

 private:
  struct Timed {
    double time;
    InputEvent event;
  };
  ScriptedInput& Host(InputEventType type);

  std::vector<Timed> events_;
  size_t next_ = 0;
  double cursor_ = 0;
  int width_, height_;
  float dpi_;
};

}  // namespace eng
