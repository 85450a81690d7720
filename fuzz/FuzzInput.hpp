#pragma once
// What every fuzz target does with its input before the code under test sees it.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/object/TypeInfo.hpp"

namespace fuzz {

// The log stays quiet: hostile input makes the code under test complain on every run.
inline void QuietLog() {
  static const bool muted = (eng::Log::SetEcho(false), true);
  (void)muted;
}

// The input as a JSON document, or nothing when it is not one.
inline std::optional<eng::Json> JsonInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  eng::Json j = eng::Json::parse(text, text + size, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace fuzz
