#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.hpp"

namespace quarn {

// A digest of an input stream as the engine received it: each frame's real delta and the fields
// of each event that its type uses. A recorded run and its replay give the same value.
class InputDigest {
 public:
  void AddFrame(double realDelta, const std::vector<eng::InputEvent>& events);
  uint64_t Value() const { return hash_; }

 private:
  void Bytes(const void* data, size_t size);
  template <class T>
  void Add(const T& value) {
    Bytes(&value, sizeof(T));
  }
  uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace quarn
