#pragma once
#include <array>
#include <cstdint>

#include "engine/base/NameId.hpp"
#include "engine/render/Rgba.hpp"

namespace eng {

// A property bag of a material or of one renderer's overrides: floats, colours and textures (handles
// of the texture registry) by name. Fixed room, so setting and clearing a property never allocates.
class MaterialProps {
 public:
  static constexpr int Capacity = 8;

  void SetFloat(NameId name, float value) { Slot(name) = Entry{name, Kind::Float, value, {}, 0}; }
  void SetColor(NameId name, Rgba value) { Slot(name) = Entry{name, Kind::Color, 0, value, 0}; }
  void SetTexture(NameId name, int handle) { Slot(name) = Entry{name, Kind::Texture, 0, {}, handle}; }
  bool GetFloat(NameId name, float& out) const;
  bool GetColor(NameId name, Rgba& out) const;
  // The texture handle, 0 when the property is not set.
  int GetTexture(NameId name) const;
  void Remove(NameId name);
  void Clear() { count_ = 0; }
  bool Empty() const { return count_ == 0; }

 private:
  enum class Kind : uint8_t { Float, Color, Texture };
  struct Entry {
    NameId name;
    Kind kind = Kind::Float;
    float f = 0;
    Rgba color;
    int texture = 0;
  };
  Entry& Slot(NameId name);
  const Entry* Find(NameId name, Kind kind) const;

  std::array<Entry, Capacity> entries_{};
  int count_ = 0;
};

}  // namespace eng
