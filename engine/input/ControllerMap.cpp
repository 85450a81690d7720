/*
 * Turns keyboard and game-controller events into six held flags plus down and up flags for the
 * frame. An event sets or clears bits in the mask of the action it maps to, and Refresh then
 * derives the flags from the keyboard and the assigned pads, so an action stays held while one
 * source still holds it. BeginFrame has to run before Apply, since it wipes the edges that Apply
 * collects. Connect and Disconnect keep pads_ and joysticks_ in step and call the listeners.
 */
#include "engine/input/ControllerMap.hpp"

#include <algorithm>

namespace eng {

namespace {

constexpr float StickPress = 0.5f;
constexpr float StickRelease = 0.35f;  // hysteresis: a stick resting near the threshold does not chatter
// PadButton::Count is 10, so buttons use bits 0 to 9 of a mask and the stick uses bit 10.
constexpr int StickBit = int(PadButton::Count);  // stick bits follow the button bits

int KeyAction(Key key) {
  switch (key) {
    case Key::Left:
    case Key::A:
      return int(ControllerAction::Left);
    case Key::Right:
    case Key::D:
      return int(ControllerAction::Right);
    case Key::Up:
    case Key::W:
      return int(ControllerAction::Up);
    case Key::Down:
    case Key::S:
      return int(ControllerAction::Down);
    case Key::Escape:
      return int(ControllerAction::Back);
    case Key::Enter:
    case Key::Space:
      return int(ControllerAction::Submit);
    default:
      return -1;
  }
}

int PadAction(PadButton button) {
  switch (button) {
    case PadButton::DPadLeft:
      return int(ControllerAction::Left);
    case PadButton::DPadRight:
      return int(ControllerAction::Right);
    case PadButton::DPadUp:
      return int(ControllerAction::Up);
    case PadButton::DPadDown:
      return int(ControllerAction::Down);
    case PadButton::B:
    case PadButton::Back:
    case PadButton::Start:
      return int(ControllerAction::Back);
    case PadButton::A:
      return int(ControllerAction::Submit);
    default:
      return -1;
  }
}

void SetBit(uint32_t& mask, int bit, bool on) {
  if (on)
    mask |= 1u << bit;
  else
    mask &= ~(1u << bit);
}

bool ValidAction(int a) {
  return a >= 0 && a < ControllerActionCount;
}

}  // namespace

ControllerMap::ControllerMap() {
  pads_.reserve(8);
  joysticks_.reserve(8);
}

void ControllerMap::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
}

void ControllerMap::Apply(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) ApplyOne(e);
}

void ControllerMap::ApplyOne(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
      const int a = KeyAction(e.key);
      if (a < 0) return;
      // One bit per key, so two keys for the same action don't cancel each other: with Left (bit
      // 0) and A (bit 5) down the mask is 33, and letting go of A leaves 1, still held.
      SetBit(keyboard_[size_t(a)], int(e.key), e.type == InputEventType::KeyDown);
      Refresh();
      return;
    }
    case InputEventType::PadButtonDown:
      PadButtonChange(e.id, e.padButton, true);
      return;
    case InputEventType::PadButtonUp:
      PadButtonChange(e.id, e.padButton, false);
      return;
    case InputEventType::PadAxisMotion:
      StickChange(e.id, e.axis, e.value);
      return;
    case InputEventType::ControllerConnected:
      Connect(e);
      return;
    case InputEventType::ControllerDisconnected:
      Disconnect(e.id);
      return;
    default:
      return;
  }
}

bool ControllerMap::GetButton(int action) const {
  return ValidAction(action) && held_[size_t(action)];
}
bool ControllerMap::GetButtonDown(int action) const {
  return ValidAction(action) && down_[size_t(action)];
}
bool ControllerMap::GetButtonUp(int action) const {
  return ValidAction(action) && up_[size_t(action)];
}

ControllerMap::Pad* ControllerMap::FindPad(int id) {
  for (auto& p : pads_)
    if (p.id == id) return &p;
  return nullptr;
}

// A repeated connect for a known id is ignored, so no pad is listed twice. A new pad starts
// unassigned and drives no action until AssignJoystick.
void ControllerMap::Connect(const InputEvent& e) {
  if (FindPad(e.id)) return;
  pads_.push_back(Pad{e.id, false, {}});
  joysticks_.push_back(JoystickInfo{e.id, e.name, e.kind});
  Raise(0, joysticks_.back());
}

void ControllerMap::Disconnect(int id) {
  auto it =
      std::find_if(joysticks_.begin(), joysticks_.end(), [&](const JoystickInfo& j) { return j.id == id; });
  if (it == joysticks_.end()) return;
  // A copy, because the list entry is erased before the last Raise still needs its data.
  const JoystickInfo info = *it;
  Raise(2, info);
  joysticks_.erase(
      std::find_if(joysticks_.begin(), joysticks_.end(), [&](const JoystickInfo& j) { return j.id == id; }));
  pads_.erase(std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; }));
  Refresh();  // its held inputs are released
  Raise(1, info);
}

// Bits are kept for unassigned pads too, so a button already held counts as soon as its pad is
// assigned.
void ControllerMap::PadButtonChange(int id, PadButton button, bool down) {
  Pad* pad = FindPad(id);
  const int a = PadAction(button);
  if (!pad || a < 0) return;
  SetBit(pad->held[size_t(a)], int(button), down);
  Refresh();
}

void ControllerMap::StickChange(int id, PadAxis axis, float value) {
  Pad* pad = FindPad(id);
  if (!pad) return;
  const int negative = axis == PadAxis::LeftX ? int(ControllerAction::Left) : int(ControllerAction::Down);
  const int positive = axis == PadAxis::LeftX ? int(ControllerAction::Right) : int(ControllerAction::Up);
  // Each direction sees its own side as positive, and both are updated on every motion, so a flick
  // across the centre releases the old side. At LeftX -0.6 Left gets 0.6 and turns on; at -0.4 it
  // stays on, being above 0.35; at -0.3 it turns off.
  const auto update = [&](int action, float v) {
    uint32_t& mask = pad->held[size_t(action)];
    const bool on = (mask >> StickBit) & 1u;
    SetBit(mask, StickBit, on ? v > StickRelease : v >= StickPress);
  };
  update(negative, -value);
  update(positive, value);
  Refresh();
}

// Runs after each change rather than once per frame, so a press and release within one frame leave
// both down_ and up_ set although held_ ends false. Edges are only set here, and BeginFrame clears
// them.
void ControllerMap::Refresh() {
  for (size_t a = 0; a < held_.size(); ++a) {
    bool now = keyboard_[a] != 0;
    for (const auto& p : pads_) now = now || (p.assigned && p.held[a] != 0);
    if (now && !held_[a]) down_[a] = true;
    if (!now && held_[a]) up_[a] = true;
    held_[a] = now;
  }
}

void ControllerMap::AssignJoystick(int id) {
  if (Pad* p = FindPad(id)) p->assigned = true;
  Refresh();
}

void ControllerMap::RemoveJoystick(int id) {
  if (Pad* p = FindPad(id)) p->assigned = false;
  Refresh();
}

bool ControllerMap::IsAssigned(int id) const {
  return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id && p.assigned; });
}

int ControllerMap::PlayerJoystickCount() const {
  return int(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.assigned; }));
}

int ControllerMap::AddListener(int kind, Listener listener) {
  // One counter serves all three kinds, so RemoveListener needs just the token.
  listeners_.push_back(Entry{nextToken_, kind, std::move(listener)});
  return nextToken_++;
}

int ControllerMap::AddConnectedListener(Listener l) {
  return AddListener(0, std::move(l));
}
int ControllerMap::AddDisconnectedListener(Listener l) {
  return AddListener(1, std::move(l));
}
int ControllerMap::AddAboutToDisconnectListener(Listener l) {
  return AddListener(2, std::move(l));
}

void ControllerMap::RemoveListener(int token) {
  std::erase_if(listeners_, [&](const Entry& e) { return e.token == token; });
}

// Over a copy, so a listener may subscribe or unsubscribe while being called.
void ControllerMap::Raise(int kind, const JoystickInfo& info) {
  // A listener removed during the loop is still called this time, and one added waits for the next
  // Raise of its kind.
  const std::vector<Entry> snapshot = listeners_;
  for (const auto& e : snapshot)
    if (e.kind == kind) e.fn(info);
}

}  // namespace eng
