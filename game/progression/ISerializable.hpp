#pragma once
#include "game/progression/Deserializer.hpp"
#include "game/progression/Serializer.hpp"

namespace quarn {

// A record written as plain values in a fixed order.
class ISerializable {
 public:
  virtual ~ISerializable() = default;
  virtual void Serialize(Serializer& writer) const = 0;
  virtual void Deserialize(Deserializer& reader) = 0;
};

}  // namespace quarn
