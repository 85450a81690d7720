#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/InputRecording.hpp"
#include "fuzz/FuzzInput.hpp"

// Reads arbitrary text as a session recording: it must never crash, a refused text leaves the
// recording empty with a reason, and an accepted one keeps within the reader's limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  quarn::InputRecording r;
  std::string error;
  const bool ok = r.FromText(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!ok) {
    if (error.empty() || !r.frames.empty()) std::abort();
    return 0;
  }
  if (r.frames.size() > quarn::InputRecording::MaxFrames) std::abort();
  if (r.screenWidth <= 0 || r.screenWidth > quarn::InputRecording::MaxScreenSide) std::abort();
  for (const auto& frame : r.frames) {
    if (!(frame.realDelta >= 0 && frame.realDelta <= quarn::InputRecording::MaxFrameDelta)) std::abort();
    if (frame.events.size() > quarn::InputRecording::MaxEventsPerFrame) std::abort();
  }
  return 0;
}
