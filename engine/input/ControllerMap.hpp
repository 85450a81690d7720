#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.hpp"

namespace eng {

// The six actions of the system player.
enum class ControllerAction { Left = 0, Right = 1, Up = 2, Down = 3, Back = 4, Submit = 5 };
inline constexpr int ControllerActionCount = 6;

struct JoystickInfo {
  int id = 0;
  std::string name;
  std::string type;
};

// The system player: six actions from the keyboard (always) and from the game controllers
// assigned to it, plus the connected-controller list and its events.
//
// Keyboard: arrows and WASD move, Escape is back, Enter and Space submit. Pads: d-pad and left
// stick move, B / Back / Start are back, A submits. An action is down in the frame its first
// source is pressed and up in the frame its last source is released.
class ControllerMap {
 public:
  using Listener = std::function<void(const JoystickInfo&)>;

  ControllerMap();

  void BeginFrame();  // clears this frame's down/up flags
  void Apply(const std::vector<InputEvent>& events);

  bool GetButton(int action) const;
  bool GetButtonDown(int action) const;
  bool GetButtonUp(int action) const;

  const std::vector<JoystickInfo>& Joysticks() const { return joysticks_; }
  int JoystickCount() const { return int(joysticks_.size()); }

  void AssignJoystick(int id);
  void RemoveJoystick(int id);
  bool IsAssigned(int id) const;
  int PlayerJoystickCount() const;

  // "About to disconnect" comes first, while the controller is still listed; "disconnected"
  // follows once it is gone.
  int AddConnectedListener(Listener listener);
  int AddDisconnectedListener(Listener listener);
  int AddAboutToDisconnectListener(Listener listener);
  void RemoveListener(int token);

 private:
  struct Pad {
    int id = 0;
    bool assigned = false;
    std::array<uint32_t, ControllerActionCount> held{};  // bits: pad buttons, then stick directions
  };
  struct Entry {
    int token;
    int kind;  // 0 connected, 1 disconnected, 2 about to disconnect
    Listener fn;
  };

  void ApplyOne(const InputEvent& e);
  void Connect(const InputEvent& e);
  void Disconnect(int id);
  void PadButtonChange(int id, PadButton button, bool down);
  void StickChange(int id, PadAxis axis, float value);
  Pad* FindPad(int id);
  void Raise(int kind, const JoystickInfo& info);
  int AddListener(int kind, Listener listener);
  void Refresh();

  std::array<uint32_t, ControllerActionCount> keyboard_{};  // bits: Key values
  std::vector<Pad> pads_;
  std::vector<JoystickInfo> joysticks_;
  std::array<bool, ControllerActionCount> held_{}, down_{}, up_{};
  std::vector<Entry> listeners_;
  int nextToken_ = 1;
};

}  // namespace eng
