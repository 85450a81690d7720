// The key-based binary record reader on hostile bytes.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.hpp"
#include "fuzz/FuzzInput.hpp"
#include "game/progression/DictionaryIntDouble.hpp"
#include "game/progression/DictionaryStringBool.hpp"

namespace {

// Asks for the same few keys as different types, such as "key" as an integer and then as a string,
// so one record meets both matching and mismatched reads.
struct Probe : quarn::IKeyBasedSerializable {
  void Serialize(quarn::KeyBasedSerializer&) const override {}
  void Deserialize(quarn::KeyBasedDeserializer& r) override {
    r.ReadInt("key", 0);
    r.ReadString("key", std::nullopt);
    r.ReadVector2("value", {});
    r.ReadBoolList("keys");
    r.ReadIntArray("keys", 2);
    r.ReadStringArray("values", 1);
    r.ReadOther<quarn::DictionaryIntDouble>("keys");
    r.ReadOther<quarn::DictionaryStringBool>("values");
    // Using Probe as its own element type lets the input describe nested records.
    r.ReadList<Probe>("next");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  quarn::Deserializer d(std::span<const uint8_t>(data, size));
  quarn::KeyBasedDeserializer r(d);
  Probe probe;
  probe.Deserialize(r);
  // Both readers share d, so the offset goes back to the first byte before the same input is read
  // again as a dictionary.
  d.SetOffset(0);
  quarn::DictionaryStringBool strings;
  quarn::KeyBasedDeserializer again(d);
  strings.Deserialize(again);
  return 0;
}
