/*
 * Holds a fixed table of 32 colours plus named colour sets, filled from JSON or by setters.
 * Loading overwrites only what parses, so every table slot has a usable colour at any time, and
 * lookups outside the table give the missing colour instead of failing.
 */
#include "engine/art/ArtPalette.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {
constexpr int kEntries = 32;

// Value of one hex digit in either case, or -1 for any other character.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

ArtPalette::ArtPalette() : entries_(kEntries, Rgba{128, 128, 128, 255}) {
  entries_[0] = {26, 23, 33, 255};  // outline stays dark even without a palette file
}

bool ArtPalette::ParseHex(const std::string& text, Rgba& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  int v[4] = {0, 0, 0, 255};
  // Each step reads two digits after the '#': "#1A1721" gives 26, 23, 33 and leaves alpha at 255,
  // while nine characters add a fourth pass for alpha. The output is written only once every digit
  // has proved valid.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = Hex(text[i + 1]), lo = Hex(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    v[i / 2] = hi * 16 + lo;
  }
  out = {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3])};
  return true;
}

bool ArtPalette::Load(const Json& doc, const std::string& file) {
  // Only a missing list rejects the document, before anything has changed; single bad colours are
  // skipped and the result is still true.
  if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
    Log::Error("Art palette " + file + ": no \"entries\" list; keeping the built-in colours");
    return false;
  }
  const Json& list = doc["entries"];
  if (list.size() > size_t(kEntries))
    Log::Warning("Art palette " + file + ": more than 32 entries; the rest are ignored");
  for (size_t i = 0; i < list.size() && i < size_t(kEntries); ++i) {
    Rgba c;
    if (list[i].is_string() && ParseHex(list[i].get<std::string>(), c))
      entries_[i] = c;
    else
      Log::Warning("Art palette " + file + ": entry " + std::to_string(i) + " is not a #RRGGBB colour");
  }
  if (doc.contains("swatches") && doc["swatches"].is_object()) {
    for (const auto& [name, colours] : doc["swatches"].items()) {
      Swatch s;
      if (colours.is_object())
        for (const auto& [role, value] : colours.items()) {
          Rgba c;
          if (value.is_string() && ParseHex(value.get<std::string>(), c))
            s[role] = c;
          else
            Log::Warning("Art palette " + file + ": swatch " + name + " colour " + role + " is not #RRGGBB");
        }
      // Replaces a swatch of the same name as a whole, without merging roles; swatches the
      // document does not name stay.
      swatches_[name] = std::move(s);
    }
  }
  return true;
}

Rgba ArtPalette::Entry(int index, int bank) const {
  // Indices of the first bank move with the bank; a recipe may also name a later entry directly.
  const int i = index < 16 ? index + bank : index;
  // With bank 16, index 3 reads entry 19 while index 20 stays 20; a result outside the table gives
  // the missing colour.
  return i >= 0 && i < int(entries_.size()) ? entries_[size_t(i)] : kMissing;
}

const ArtPalette::Swatch* ArtPalette::FindSwatch(const std::string& name) const {
  auto it = swatches_.find(name);
  return it == swatches_.end() ? nullptr : &it->second;
}

// An index outside the table is ignored; the table never grows.
void ArtPalette::SetEntry(int index, Rgba c) {
  if (index >= 0 && index < int(entries_.size())) entries_[size_t(index)] = c;
}

}  // namespace eng
