/*
 * Reads the per-level looks and the separate Halloween look from a JSON document, then hands them
 * out by level index. Load parses into locals and stores them only once the whole document has
 * passed, so one bad entry rejects every level. After a failed load the list is empty and Of falls
 * back to the plain look.
 */
#include "game/effects/LevelLooks.hpp"

#include <algorithm>
#include <string>

#include "engine/base/Color.hpp"
#include "engine/base/Json.hpp"

namespace quarn {

namespace {

bool ReadColour(const eng::Json& j, const char* key, eng::Rgba& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;  // optional: the default stays
  if (!it->is_string()) return false;
  eng::Color c;
  if (!eng::Color::FromHex(it->get<std::string>(), c)) return false;
  uint8_t r = 0, g = 0, b = 0, a = 0;
  c.ToBytes(r, g, b, a);
  // The old alpha is kept because the sky's alpha is its lean, which only "skyLean" sets.
  out = {r, g, b, out.a};
  return true;
}

bool ReadLook(const eng::Json& j, LevelLook& look) {
  if (!j.is_object()) return false;
  if (!ReadColour(j, "wall", look.wall) || !ReadColour(j, "sky", look.sky) ||
      !ReadColour(j, "farHills", look.farHills) || !ReadColour(j, "nearHills", look.nearHills))
    return false;
  if (auto lean = j.find("skyLean"); lean != j.end()) {
    if (!lean->is_number()) return false;
    // Adding a half rounds to the nearest byte: a lean of 0.5 gives 128.
    look.sky.a = uint8_t(std::clamp(lean->get<float>(), 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  if (auto c = j.find("clouds"); c != j.end()) {
    if (!c->is_number_integer()) return false;
    look.clouds = std::clamp(c->get<int>(), 0, 12);
  }
  if (auto s = j.find("seed"); s != j.end()) {
    if (!s->is_number_unsigned()) return false;
    look.seed = s->get<uint32_t>();
  }
  return true;
}

}  // namespace

bool LevelLooks::Load(const eng::Json& doc) {
  looks_.clear();
  auto list = doc.find("levels");
  if (list == doc.end() || !list->is_array()) return false;
  std::vector<LevelLook> read;
  for (const eng::Json& j : *list) {
    LevelLook look;
    if (!ReadLook(j, look)) return false;
    read.push_back(look);
  }
  LevelLook halloween;
  if (auto h = doc.find("halloween"); h != doc.end() && !ReadLook(*h, halloween)) return false;
  looks_ = std::move(read);
  halloween_ = halloween;
  return true;
}

const LevelLook& LevelLooks::Of(int levelIndex) const {
  if (looks_.empty()) return plain_;
  // The second modulo keeps negative indices in range: with 3 looks, -1 becomes 2.
  const int n = int(looks_.size());
  return looks_[size_t(((levelIndex % n) + n) % n)];
}

}  // namespace quarn
