#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.hpp"

namespace quarn {

struct RecordedFrame {
  double realDelta = 0;
  std::vector<eng::InputEvent> events;
};

// Everything a replay needs to reproduce a session frame for frame: the seed, the wall-clock start,
// the screen, the sign-in answer, and each frame's real delta and raw input. Stored as versioned JSON;
// reading caps the size and checks every field, so a broken or hostile file is refused with a reason.
class InputRecording {
 public:
  static constexpr int Version = 1;
  static constexpr size_t MaxFileBytes = size_t(64) << 20;
  static constexpr size_t MaxFrames = 10'000'000;
  static constexpr size_t MaxEventsPerFrame = 4096;
  static constexpr size_t MaxTextLength = 256;
  static constexpr int MaxScreenSide = 16384;
  static constexpr double MaxFrameDelta = 3600.0;  // a long stall is real; a negative or endless one is not

  int32_t seed = 0;
  std::string startDate = "2026-06-01T12:00";
  int screenWidth = 1080;
  int screenHeight = 1920;
  float dpi = 420;
  // How the local game-services sign-in answered ("ask": the player answered the sign-in screen, and
  // the replay's input answers it again). Recordings without it were made signing in at once.
  std::string signIn = "accept";
  std::vector<RecordedFrame> frames;

  std::string ToText() const;
  // False with a reason when the text is not a valid recording; the recording is then left empty.
  bool FromText(std::string_view text, std::string& error);
  bool Save(const std::string& path, std::string& error) const;
  bool Load(const std::string& path, std::string& error);
};

}  // namespace quarn
