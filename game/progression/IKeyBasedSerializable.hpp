#pragma once

namespace quarn {

class KeyBasedSerializer;
class KeyBasedDeserializer;

// A record written as named fields. Types read back by the keyed reader need a default constructor.
class IKeyBasedSerializable {
 public:
  virtual ~IKeyBasedSerializable() = default;
  virtual void Serialize(KeyBasedSerializer& writer) const = 0;
  virtual void Deserialize(KeyBasedDeserializer& reader) = 0;
};

}  // namespace quarn
