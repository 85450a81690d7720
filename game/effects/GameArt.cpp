/*
 * Loads the sprite art and the light ramps into the engine's graphics, once per art library.
 * Prepare runs the steps in order: recipes, atlases, then ramps, where a bad ramp is logged and
 * skipped without stopping the others.
 */
#include "game/effects/GameArt.hpp"

#include <cctype>
#include <string>
#include <vector>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/Graphics.hpp"

namespace quarn {

namespace {
constexpr const char* kArtFolder = "art";
constexpr const char* kRamps = "textures/ramps.json";

// Accepts exactly "#RRGGBB" and writes opaque RGBA: "#FF8000" gives 255, 128, 0, 255. On failure
// the output is left untouched.
bool ParseColor(const eng::Json& v, uint8_t out[4]) {
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  for (int i = 0; i < 3; ++i) out[i] = uint8_t(std::stoi(s.substr(size_t(1 + 2 * i), 2), nullptr, 16));
  out[3] = 255;
  return true;
}

void LoadRamps(eng::Engine& engine) {
  const eng::Json* doc = engine.Assets().Data(kRamps);
  if (!doc || !doc->is_object()) {
    eng::Log::Warning(std::string("Light ramps ") + kRamps + " are missing; flashes are not drawn");
    return;
  }
  eng::TextureRegistry& textures = engine.GetGraphics().Textures();
  for (const auto& [name, colours] : doc->items()) {
    if (!name.empty() && name[0] == '_') continue;  // notes
    std::vector<uint8_t> px;
    // A ramp holds 1 to 64 colours, and one unreadable colour rejects the whole ramp.
    bool ok = colours.is_array() && !colours.empty() && colours.size() <= 64;
    for (size_t i = 0; ok && i < colours.size(); ++i) {
      uint8_t c[4];
      ok = ParseColor(colours[i], c);
      px.insert(px.end(), c, c + 4);
    }
    if (!ok) {
      eng::Log::Warning("Light ramp \"" + name + "\" of " + kRamps + " is not a list of \"#RRGGBB\" colours");
      continue;
    }
    // One pixel per colour in a single row, four bytes each.
    textures.Add(name, int(colours.size()), 1, std::move(px), true);
  }
}
}  // namespace

void GameArt::Prepare(eng::Engine& engine) {
  eng::Graphics& graphics = engine.GetGraphics();
  eng::ArtLibrary& art = graphics.Art();
  // This guard covers the ramps too, so they are read only by the call that builds the atlases.
  if (art.Built()) return;
  art.Load(engine.Assets(), kArtFolder);
  art.Build();
  eng::Log::Info("Art built: " + std::to_string(art.SpriteCount()) + " sprites on " +
                 std::to_string(art.PageCount()) + " atlas pages");
  LoadRamps(engine);
}

}  // namespace quarn
