/*
 * Turns a session into a single line of JSON and back, and moves that text to and from disk.
 * ToText() writes for each event just the fields that FieldsOf() gives its type. Load() checks the
 * size and hands the text to FromText(), which walks the parsed JSON with a Reader; that uses the
 * same FieldsOf() and name tables, so both directions agree on the format. The Reader puts its
 * reason into the caller's error string. FromText() collects values in locals and stores them
 * after the last check, so a refused text leaves a default recording.
 */
#include "app/InputRecording.hpp"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/StartDate.hpp"

namespace quarn {

namespace {
using Json = nlohmann::json;
using T = eng::InputEventType;

constexpr const char* FormatName = "quarn-input";

// Indexed by the number of the event type, so the order must follow the enum; the assert below
// compares only the count. The names go into the files, so renaming one makes earlier recordings
// unreadable.
constexpr std::array EventNames = {"TouchDown",
                                   "TouchMove",
                                   "TouchUp",
                                   "TouchCancel",
                                   "MouseDown",
                                   "MouseUp",
                                   "MouseMove",
                                   "KeyDown",
                                   "KeyUp",
                                   "JoystickButtonDown",
                                   "JoystickButtonUp",
                                   "ControllerConnected",
                                   "ControllerDisconnected",
                                   "PadButtonDown",
                                   "PadButtonUp",
                                   "PadAxisMotion",
                                   "AppPause",
                                   "AppResume",
                                   "FocusGained",
                                   "FocusLost",
                                   "ScreenChanged",
                                   "Quit"};
// Relies on Quit being the last type: with 22 names, Quit has to be number 21.
static_assert(EventNames.size() == size_t(T::Quit) + 1);
constexpr std::array KeyNames = {"Left", "Right",  "Up",    "Down",  "W",   "A",  "S",
                                 "D",    "Escape", "Enter", "Space", "F11", "F1", "R"};
static_assert(KeyNames.size() == size_t(eng::Key::Count));
constexpr std::array PadNames = {"A",     "B",        "X",         "Y",      "Back",
                                 "Start", "DPadLeft", "DPadRight", "DPadUp", "DPadDown"};
static_assert(PadNames.size() == size_t(eng::PadButton::Count));
constexpr std::array AxisNames = {"LeftX", "LeftY"};

// Gives the position of the name, which Event() casts to the enum, or nothing when the value is
// not a string or not in the table. The match is exact, so "left" does not find "Left".
template <size_t N>
std::optional<int> IndexOf(const std::array<const char*, N>& names, const Json& j) {
  if (!j.is_string()) return std::nullopt;
  const std::string& s = j.get_ref<const std::string&>();
  for (size_t i = 0; i < N; ++i)
    if (s == names[i]) return int(i);
  return std::nullopt;
}

enum class Fields { None, Pointer, Key, Joystick, Pad, Axis, Controller, Screen };

// Decides for both directions which fields a type carries: EventToJson() and Reader::Event()
// switch on the result, so moving a type to another group changes writing and reading together.
Fields FieldsOf(T type) {
  switch (type) {
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp:
    case T::TouchCancel:
    case T::MouseDown:
    case T::MouseUp:
    case T::MouseMove:
      return Fields::Pointer;
    case T::KeyDown:
    case T::KeyUp:
      return Fields::Key;
    case T::JoystickButtonDown:
    case T::JoystickButtonUp:
      return Fields::Joystick;
    case T::PadButtonDown:
    case T::PadButtonUp:
      return Fields::Pad;
    case T::PadAxisMotion:
      return Fields::Axis;
    case T::ControllerConnected:
    case T::ControllerDisconnected:
      return Fields::Controller;
    case T::ScreenChanged:
      return Fields::Screen;
    // Pause, resume, focus changes and Quit are stored as a bare type. A new type that has fields
    // needs its own case, or they are neither written nor read.
    default:
      return Fields::None;
  }
}

Json EventToJson(const eng::InputEvent& e) {
  Json j = {{"type", EventNames[size_t(e.type)]}};
  switch (FieldsOf(e.type)) {
    case Fields::Pointer:
      j["id"] = e.id, j["x"] = e.position.x, j["y"] = e.position.y;
      break;
    case Fields::Key:
      j["key"] = KeyNames[size_t(e.key)];
      break;
    case Fields::Joystick:
      j["id"] = e.id, j["button"] = e.button;
      break;
    case Fields::Pad:
      j["id"] = e.id, j["pad"] = PadNames[size_t(e.padButton)];
      break;
    case Fields::Axis:
      j["id"] = e.id, j["axis"] = AxisNames[size_t(e.axis)], j["value"] = e.value;
      break;
    case Fields::Controller:
      j["id"] = e.id, j["name"] = e.name, j["kind"] = e.kind;
      break;
    case Fields::Screen:
      j["width"] = e.width, j["height"] = e.height, j["dpi"] = e.dpi;
      break;
    case Fields::None:
      break;
  }
  return j;
}

// Reads one checked field; every failure names what was wrong.
class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}

  // Keeps a reason that is already there, so the string must be empty when reading starts. The
  // fixed false result lets a check end with "return Fail(...)".
  bool Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  // Both limits are inclusive, and `out` is written only on success.
  bool Int(const Json& obj, const char* key, int64_t lo, int64_t hi, int64_t& out) {
    auto it = obj.find(key);
    // A number written as 1.0 is a floating-point value to the JSON library, so it is refused
    // although it is whole.
    if (it == obj.end() || !it->is_number_integer())
      return Fail(std::string("'") + key + "' is missing or not an integer");
    const int64_t v = it->get<int64_t>();
    // Non-negative integers are held as unsigned 64-bit, and one above the signed maximum turns
    // negative in the conversion: 18446744073709551615 becomes -1, which the range for ids would
    // let through.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
      return Fail(std::string("'") + key + "' is out of range");
    if (v < lo || v > hi) return Fail(std::string("'") + key + "' is out of range");
    out = v;
    return true;
  }
  // Takes the value itself, while the overload below looks it up by key. The type of `out` picks
  // between them: a double for a frame's delta, a float for the named fields.
  bool Number(const Json& j, const char* what, double lo, double hi, double& out) {
    if (!j.is_number()) return Fail(std::string("'") + what + "' is not a number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) return Fail(std::string("'") + what + "' is out of range");
    out = v;
    return true;
  }
  bool Number(const Json& obj, const char* key, double lo, double hi, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return Fail(std::string("'") + key + "' is missing");
    double v = 0;
    if (!Number(*it, key, lo, hi, v)) return false;
    // Narrowed only after the range check, so the limits are compared in double precision.
    out = float(v);
    return true;
  }
  bool Text(const Json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return Fail(std::string("'") + key + "' is missing or not text");
    // The length is in bytes, not characters, and is checked through a reference before the text
    // is copied.
    if (it->get_ref<const std::string&>().size() > InputRecording::MaxTextLength)
      return Fail(std::string("'") + key + "' is too long");
    out = it->get<std::string>();
    return true;
  }
  template <size_t N>
  bool Name(const Json& obj, const char* key, const std::array<const char*, N>& names, int& out) {
    auto it = obj.find(key);
    std::optional<int> i = it == obj.end() ? std::nullopt : IndexOf(names, *it);
    if (!i) return Fail(std::string("'") + key + "' is missing or unknown");
    out = *i;
    return true;
  }

  // Expects a fresh event: apart from the id, fields that the type does not use keep the value
  // they had.
  bool Event(const Json& j, eng::InputEvent& e) {
    if (!j.is_object()) return Fail("an event is not an object");
    int type = 0, index = 0;
    if (!Name(j, "type", EventNames, type)) return false;
    e.type = T(type);
    int64_t id = 0, a = 0, b = 0;
    constexpr double Far = 1e7;  // pixels: far beyond any screen, but finite
    switch (FieldsOf(e.type)) {
      case Fields::Pointer:
        // Ids run from -1 to 1048576, both included.
        if (!Int(j, "id", -1, 1 << 20, id) || !Number(j, "x", -Far, Far, e.position.x) ||
            !Number(j, "y", -Far, Far, e.position.y))
          return false;
        break;
      case Fields::Key:
        if (!Name(j, "key", KeyNames, index)) return false;
        e.key = eng::Key(index);
        break;
      case Fields::Joystick:
        if (!Int(j, "id", -1, 1 << 20, id) || !Int(j, "button", 0, 255, a)) return false;
        e.button = int(a);
        break;
      case Fields::Pad:
        if (!Int(j, "id", -1, 1 << 20, id) || !Name(j, "pad", PadNames, index)) return false;
        e.padButton = eng::PadButton(index);
        break;
      case Fields::Axis:
        if (!Int(j, "id", -1, 1 << 20, id) || !Name(j, "axis", AxisNames, index) ||
            !Number(j, "value", -1, 1, e.value))
          return false;
        e.axis = eng::PadAxis(index);
        break;
      case Fields::Controller:
        if (!Int(j, "id", -1, 1 << 20, id) || !Text(j, "name", e.name) || !Text(j, "kind", e.kind))
          return false;
        break;
      case Fields::Screen:
        if (!Int(j, "width", 1, InputRecording::MaxScreenSide, a) ||
            !Int(j, "height", 1, InputRecording::MaxScreenSide, b) || !Number(j, "dpi", 0, 10000, e.dpi))
          return false;
        e.width = int(a), e.height = int(b);
        break;
      case Fields::None:
        break;
    }
    // Types stored without an id, such as keys and screen changes, end up with 0.
    e.id = int(id);
    return true;
  }

  // Expects a new frame, because the short form [delta] returns without touching the events.
  bool Frame(const Json& j, RecordedFrame& f) {
    // [delta] or [delta, [events...]]
    if (!j.is_array() || j.empty() || j.size() > 2) return Fail("a frame is not [delta] or [delta, events]");
    if (!Number(j[0], "delta", 0, InputRecording::MaxFrameDelta, f.realDelta)) return false;
    if (j.size() == 1) return true;
    const Json& events = j[1];
    if (!events.is_array()) return Fail("a frame's events are not a list");
    // The cap comes before resize(), so the file cannot choose how much is allocated here.
    if (events.size() > InputRecording::MaxEventsPerFrame) return Fail("a frame has too many events");
    f.events.resize(events.size());
    for (size_t i = 0; i < events.size(); ++i)
      if (!Event(events[i], f.events[i])) return false;
    return true;
  }

 private:
  std::string& error_;
};
}  // namespace

std::string InputRecording::ToText() const {
  Json frameList = Json::array();
  for (const RecordedFrame& f : frames) {
    // The event list is left off when it is empty, so a quiet frame is stored as [0.016] rather
    // than [0.016, []].
    Json frame = Json::array({f.realDelta});
    if (!f.events.empty()) {
      Json events = Json::array();
      for (const eng::InputEvent& e : f.events) events.push_back(EventToJson(e));
      frame.push_back(std::move(events));
    }
    frameList.push_back(std::move(frame));
  }
  // In these braces a list of pairs that start with text becomes an object, while the two screen
  // numbers become an array. The library sorts the keys by name, so the order here is not the
  // order in the file.
  Json j = {{"format", FormatName},
            {"version", Version},
            {"seed", seed},
            {"date", startDate},
            {"screen", {screenWidth, screenHeight}},
            {"dpi", dpi},
            {"frames", std::move(frameList)}};
  return j.dump() + "\n";
}

bool InputRecording::FromText(std::string_view text, std::string& error) {
  *this = InputRecording();
  // Has to happen before the Reader is used, since Fail() would otherwise keep an old reason.
  error.clear();
  Reader r(error);
  if (text.size() > MaxFileBytes) return r.Fail("the file is too large");
  // The last argument turns exceptions off; malformed text then gives a discarded value, tested on
  // the next line.
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return r.Fail("it is not JSON");
  if (!j.is_object()) return r.Fail("it is not a JSON object");
  auto format = j.find("format");
  if (format == j.end() || *format != FormatName) return r.Fail("it is not an input recording");
  int64_t version = 0, s = 0, w = 0, h = 0;
  // The wide range lets another version number reach the comparison below, so a 2 is reported as
  // "version 2 is not supported" and not as out of range.
  if (!r.Int(j, "version", 0, 1 << 20, version)) return false;
  if (version != Version) return r.Fail("version " + std::to_string(version) + " is not supported");
  if (!r.Int(j, "seed", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), s))
    return false;
  std::string date;
  if (!r.Text(j, "date", date)) return false;
  if (!StartDate::IsValid(date)) return r.Fail("'date' is not YYYY-MM-DDTHH:MM");
  auto screen = j.find("screen");
  if (screen == j.end() || !screen->is_array() || screen->size() != 2)
    return r.Fail("'screen' is not [width, height]");
  // Int() looks its value up by key, so the two array entries get names here; a failure then says
  // which side was wrong.
  const Json size = {{"width", (*screen)[0]}, {"height", (*screen)[1]}};
  if (!r.Int(size, "width", 1, MaxScreenSide, w) || !r.Int(size, "height", 1, MaxScreenSide, h)) return false;
  float d = 0;
  if (!r.Number(j, "dpi", 1, 10000, d)) return false;
  auto list = j.find("frames");
  if (list == j.end() || !list->is_array()) return r.Fail("'frames' is missing or not a list");
  // Tested before the vector below is sized from the list.
  if (list->size() > MaxFrames) return r.Fail("there are too many frames");
  std::vector<RecordedFrame> read(list->size());
  for (size_t i = 0; i < read.size(); ++i) {
    if (!r.Frame((*list)[i], read[i])) {
      // Counts from 1 for the reader of the message: a bad entry at index 2 gives "frame 3: "
      // followed by the reason.
      error = "frame " + std::to_string(i + 1) + ": " + error;
      return false;
    }
  }
  // From here nothing can be refused. The casts lose nothing, because Int() has already held each
  // value to limits that fit its type.
  seed = int32_t(s);
  startDate = date;
  screenWidth = int(w);
  screenHeight = int(h);
  dpi = d;
  frames = std::move(read);
  return true;
}

bool InputRecording::Save(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string text = ToText();
  out.write(text.data(), std::streamsize(text.size()));
  // Closing flushes the buffer, so the test after it covers a failed open, a failed write and a
  // failed flush alike.
  out.close();
  if (!out) {
    error = "it could not be written";
    return false;
  }
  return true;
}

bool InputRecording::Load(const std::string& path, std::string& error) {
  *this = InputRecording();
  std::error_code ec;
  // On Linux a folder can be opened for reading like a file, so it is told apart first. With `ec`
  // the call does not throw, and a path that does not exist goes on to the open error below.
  if (std::filesystem::is_directory(path, ec)) {
    error = "it is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "it could not be opened";
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // tellg() gives -1 when the position cannot be read, as with a pipe.
  if (size < 0) {
    error = "it could not be read";
    return false;
  }
  // Refuses the file before a buffer of its size is allocated; FromText() repeats the limit for
  // text that comes from elsewhere.
  if (uint64_t(size) > MaxFileBytes) {
    error = "the file is too large";
    return false;
  }
  std::string text(size_t(size), '\0');
  in.read(text.data(), std::streamsize(text.size()));
  // Catches a file that got shorter after it was measured. An empty file passes with 0 of 0 bytes
  // and is then refused as not JSON.
  if (size_t(in.gcount()) != text.size()) {
    error = "it could not be read";
    return false;
  }
  return FromText(text, error);
}

}  // namespace quarn
