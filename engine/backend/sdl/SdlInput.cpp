/*
 * Drains SDL's event queue on each Poll and rewrites what the engine uses as InputEvents, in SDL's
 * order. Translate picks the case and passes window changes and controllers coming or going to
 * their own helpers. Positions come out in drawable pixels with the origin at the bottom-left,
 * whatever units SDL used. State kept between polls ties events together: fingers_ gives each
 * touch a small slot until it lifts, controllers_ holds the open pads until they are removed or
 * this object is destroyed, and paused_ merges repeated pause reports.
 */
#include "engine/backend/sdl/SdlInput.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {

// Scancodes name physical positions, so W, A, S and D stay in the same place on other keyboard
// layouts. Key::Count means a key the engine has no use for, and Translate drops it.
Key KeyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_F11:
      return Key::F11;
    case SDL_SCANCODE_F1:
      return Key::F1;
    case SDL_SCANCODE_R:
      return Key::R;
    default:
      return Key::Count;
  }
}

// Buttons without a case, such as the shoulders and stick clicks, become PadButton::Count and give
// no pad event; their raw joystick event is still passed on.
PadButton PadButtonOf(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPadDown;
    default:
      return PadButton::Count;
  }
}

const char* TypeName(SDL_GameControllerType type) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
      return "Xbox 360";
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return "Xbox One";
    case SDL_CONTROLLER_TYPE_PS3:
      return "PS3";
    case SDL_CONTROLLER_TYPE_PS4:
      return "PS4";
    case SDL_CONTROLLER_TYPE_PS5:
      return "PS5";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
      return "Switch Pro";
    case SDL_CONTROLLER_TYPE_VIRTUAL:
      return "Virtual";
    default:
      return "Gamepad";
  }
}

}  // namespace

// Turns off both of SDL's conversions, touch to mouse and mouse to touch, so that one press does
// not arrive as two kinds of event.
void SdlInput::SetHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlInput::SdlInput(SdlWindow* window, SdlInputConfig config) : window_(window), config_(std::move(config)) {
  SetHints();
  // Failure is just logged, so the game can go on without controllers.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning("Game controllers are not available");
  if (!config_.controllerDbFolder.empty()) {
    const auto db = std::filesystem::path(config_.controllerDbFolder) / "gamecontrollerdb.txt";
    std::error_code ec;
    // The error_code overload does not throw, and a missing file is skipped without a warning
    // because the database is optional.
    if (std::filesystem::is_regular_file(db, ec) &&
        SDL_GameControllerAddMappingsFromFile(db.string().c_str()) < 0)
      Log::Warning("Controller mappings could not be read: " + db.string());
  }
}

// The pads are closed first, while the subsystem their handles belong to is still running.
SdlInput::~SdlInput() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

float SdlInput::Dpi() const {
  return window_ ? window_->Dpi(config_.fallbackDpi) : config_.fallbackDpi;
}

// Without a window the configured size stands in, so positions can still be scaled.
void SdlInput::DrawableSize(int& width, int& height) const {
  if (window_) {
    window_->DrawableSize(width, height);
    return;
  }
  width = config_.screenWidth;
  height = config_.screenHeight;
}

void SdlInput::Poll(std::vector<InputEvent>& out) {
  // The first Poll reports the screen before any SDL event, so the size is known by the time the
  // first touch or click is read.
  if (!sentScreen_) {
    int w = 0, h = 0;
    DrawableSize(w, h);
    out.push_back(InputEvent::Screen(w, h, Dpi()));
    sentScreen_ = true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e, out);
}

// Platforms hand out small finger ids from 0; SDL's are opaque 64-bit values.
int SdlInput::FingerSlot(int64_t fingerId, bool create) {
  for (const auto& [sdl, slot] : fingers_)
    if (sdl == fingerId) return slot;
  // Moves and lifts pass create as false: a finger whose press was not seen gets -1, and the
  // caller drops the event.
  if (!create) return -1;
  // Takes the lowest free slot. With fingers in slots 0 and 1, lifting the first frees 0 for the
  // next press while the other keeps 1.
  int slot = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == slot; }))
    ++slot;
  fingers_.emplace_back(fingerId, slot);
  return slot;
}

void SdlInput::ReleaseFinger(int64_t fingerId) {
  std::erase_if(fingers_, [&](const auto& f) { return f.first == fingerId; });
}

// SDL gives touch positions as fractions of the window from the top-left. On a 540 x 960 drawable,
// (0.25, 0.25) becomes (135, 720).
Vec2 SdlInput::FingerPixels(float x, float y) const {
  int w = 0, h = 0;
  DrawableSize(w, h);
  return {x * float(w), (1.0f - y) * float(h)};
}

// Mouse positions come in window units, which can be larger than drawable pixels on high-density
// displays. The added half aims at the middle of the unit: with a 540 x 960 window and a 1080 x
// 1920 drawable, (10, 0) becomes (21, 1919).
Vec2 SdlInput::MousePixels(int x, int y) const {
  int w = 0, h = 0, ww = 0, wh = 0;
  DrawableSize(w, h);
  if (window_)
    window_->WindowSize(ww, wh);
  else
    ww = w, wh = h;
  // A window side of 0 gives a scale of 1 instead of a division by zero.
  const float sx = ww > 0 ? float(w) / float(ww) : 1.0f, sy = wh > 0 ? float(h) / float(wh) : 1.0f;
  return {(float(x) + 0.5f) * sx, float(h) - (float(y) + 0.5f) * sy};
}

// Each SDL event yields at most one InputEvent; types without a case are ignored.
void SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using T = InputEventType;
  switch (e.type) {
    case SDL_FINGERDOWN:
      out.push_back(InputEvent::TouchAt(T::TouchDown, FingerSlot(e.tfinger.fingerId, true),
                                        FingerPixels(e.tfinger.x, e.tfinger.y)));
      return;
    case SDL_FINGERMOTION: {
      const int slot = FingerSlot(e.tfinger.fingerId, false);
      if (slot >= 0)
        out.push_back(InputEvent::TouchAt(T::TouchMove, slot, FingerPixels(e.tfinger.x, e.tfinger.y)));
      return;
    }
    case SDL_FINGERUP: {
      const int slot = FingerSlot(e.tfinger.fingerId, false);
      if (slot >= 0)
        out.push_back(InputEvent::TouchAt(T::TouchUp, slot, FingerPixels(e.tfinger.x, e.tfinger.y)));
      // The slot is freed after the lookup above; the other way round, the lift would find no slot
      // and be lost.
      ReleaseFinger(e.tfinger.fingerId);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;  // a touch in disguise: touches arrive as touches
      // Left is 0, right is 1, and the middle and side buttons all share 2.
      const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      out.push_back(InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp, button,
                                      MousePixels(e.button.x, e.button.y)));
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back(InputEvent::Mouse(T::MouseMove, 0, MousePixels(e.motion.x, e.motion.y)));
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyOf(e.key.keysym.scancode);
      // Dropping repeats means a held key gives one KeyDown, and that holding F11 switches
      // fullscreen once.
      if (key == Key::Count || e.key.repeat) return;
      if (key == Key::F11 && e.type == SDL_KEYDOWN && window_) window_->ToggleFullscreen();
      out.push_back(InputEvent::KeyEvent(e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, key));
      return;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      // These carry the device's own button number, without the controller mapping. A press on an
      // open, mapped pad therefore arrives both here and as a pad button event.
      InputEvent j;
      j.type = e.type == SDL_JOYBUTTONDOWN ? T::JoystickButtonDown : T::JoystickButtonUp;
      j.id = e.jbutton.which;
      j.button = e.jbutton.button;
      out.push_back(j);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id, the
      // same id that button and axis events carry.
      ControllerAdded(e.cdevice.which, out);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      ControllerRemoved(e.cdevice.which, out);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const PadButton b = PadButtonOf(e.cbutton.button);
      if (b != PadButton::Count)
        out.push_back(InputEvent::Pad(e.type == SDL_CONTROLLERBUTTONDOWN ? T::PadButtonDown : T::PadButtonUp,
                                      e.cbutton.which, b));
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The raw range is -32768 to 32767, so the lowest value divides to slightly below -1 and is
      // clamped.
      const float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        out.push_back(InputEvent::Axis(e.caxis.which, PadAxis::LeftX, v));
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)  // SDL's y grows downwards
        out.push_back(InputEvent::Axis(e.caxis.which, PadAxis::LeftY, -v));
      return;
    }
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true, out);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false, out);
      return;
    case SDL_WINDOWEVENT:
      WindowEvent(e, out);
      return;
    case SDL_QUIT:
      out.push_back(InputEvent::Host(T::Quit));
      return;
    default:
      return;
  }
}

// Sends changes only, so two pause reports in a row give one AppPause, and a window restored while
// not paused gives no AppResume.
void SdlInput::SetPaused(bool paused, std::vector<InputEvent>& out) {
  if (paused_ == paused) return;  // minimising and going to the background may both report
  paused_ = paused;
  out.push_back(InputEvent::Host(paused ? InputEventType::AppPause : InputEventType::AppResume));
}

void SdlInput::WindowEvent(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(true, out);
      return;
    case SDL_WINDOWEVENT_RESTORED:
      SetPaused(false, out);
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back(InputEvent::Host(InputEventType::FocusGained));
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.push_back(InputEvent::Host(InputEventType::FocusLost));
      return;
    // The size is read back from the window because the event's own numbers are in window units,
    // not drawable pixels.
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      int w = 0, h = 0;
      DrawableSize(w, h);
      out.push_back(InputEvent::Screen(w, h, Dpi()));
      return;
    }
    default:
      return;
  }
}

void SdlInput::ControllerAdded(int deviceIndex, std::vector<InputEvent>& out) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning("Game controller could not be opened");
    return;
  }
  // The device index can shift as devices come and go, so the pad is stored under its instance id,
  // which stays the same while it is connected.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (std::any_of(controllers_.begin(), controllers_.end(), [&](const auto& c) { return c.first == id; })) {
    // SDL counts opens of the same pad, so this close undoes the extra one and leaves the stored
    // handle open.
    SDL_GameControllerClose(pad);  // SDL reports controllers present at start-up twice
    return;
  }
  controllers_.emplace_back(id, pad);
  const char* name = SDL_GameControllerName(pad);
  out.push_back(InputEvent::Controller(InputEventType::ControllerConnected, id, name ? name : "Controller",
                                       TypeName(SDL_GameControllerGetType(pad))));
}

void SdlInput::ControllerRemoved(int instanceId, std::vector<InputEvent>& out) {
  auto it = std::find_if(controllers_.begin(), controllers_.end(),
                         [&](const auto& c) { return c.first == instanceId; });
  // A pad that was not stored, for example because it failed to open, leaves without an event.
  if (it == controllers_.end()) return;
  const char* name = SDL_GameControllerName(it->second);
  // The event is built before the close because the name and type are read through the handle.
  InputEvent e =
      InputEvent::Controller(InputEventType::ControllerDisconnected, instanceId, name ? name : "Controller",
                             TypeName(SDL_GameControllerGetType(it->second)));
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  out.push_back(std::move(e));
}

}  // namespace eng
