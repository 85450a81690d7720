#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/IInputSource.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class SdlWindow;

struct SdlInputConfig {
  float fallbackDpi = 96.0f;  // when the display reports none
  int screenWidth = 540;      // without a window
  int screenHeight = 960;
  std::string controllerDbFolder;  // an optional "gamecontrollerdb.txt" is read from here
};

// Polls SDL's events into InputEvents: real touches (ids made small, positions in drawable pixels
// from the bottom-left), the mouse kept apart from touches, keys, game controllers and the
// window's pause, focus and size events. F11 toggles the window's fullscreen.
class SdlInput : public IInputSource {
 public:
  // SDL must not turn touches into mouse events or the reverse; call before SDL_Init.
  static void SetHints();

  explicit SdlInput(SdlWindow* window, SdlInputConfig config = {});
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Poll(std::vector<InputEvent>& out) override;
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);

  float Dpi() const;
  void DrawableSize(int& width, int& height) const;
  int OpenControllerCount() const { return int(controllers_.size()); }

 private:
  int FingerSlot(int64_t fingerId, bool create);
  void ReleaseFinger(int64_t fingerId);
  Vec2 FingerPixels(float x, float y) const;
  Vec2 MousePixels(int x, int y) const;
  void ControllerAdded(int deviceIndex, std::vector<InputEvent>& out);
  void ControllerRemoved(int instanceId, std::vector<InputEvent>& out);
  void WindowEvent(const SDL_Event& e, std::vector<InputEvent>& out);
  void SetPaused(bool paused, std::vector<InputEvent>& out);

  SdlWindow* window_;
  SdlInputConfig config_;
  bool sentScreen_ = false;
  bool paused_ = false;
  std::vector<std::pair<int64_t, int>> fingers_;                   // SDL finger id -> small id
  std::vector<std::pair<int, _SDL_GameController*>> controllers_;  // instance id -> handle
};

}  // namespace eng
