#pragma once
#include <cstdint>

#include "engine/art/ArtLibrary.hpp"
#include "engine/base/NameId.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/MaterialProps.hpp"
#include "engine/render/TextureRegistry.hpp"

namespace quarn {

class PaletteShade;

// The material property names the drawers honour, interned once.
struct MaterialNames {
  eng::NameId lightRamp{"_LightRamp"};  // a flash: the surface takes the ramp's brightest colour
  eng::NameId faceColor{"_FaceColor"};  // the colour of a text face
  eng::NameId cutVal{"_CutVal"};        // share of the sprite shown, cut from the top (0..1)
  eng::NameId tintColor{"_TintColor"};  // multiplies the sprite's colours
  eng::NameId blend{"_Blend"};          // opacity (0..1)
};

// How one sprite is put down beyond where: a tint, its turn and mirror, an optional flash colour
// added over it, and the share of it shown.
struct Paint {
  eng::Rgba tint{255, 255, 255, 255};
  float rotation = 0;
  bool flipX = false;
  eng::Rgba flash{0, 0, 0, 0};  // alpha 0: no flash
  float cut = 1;
};

// What every drawer of one world view needs for one camera: the list and view to draw into, the art,
// the tower's colour bank and the part of the world the camera sees (with a margin of a tile).
struct DrawContext {
  eng::DrawList* list = nullptr;
  int view = 0;
  const eng::ArtLibrary* art = nullptr;
  const eng::TextureRegistry* textures = nullptr;
  const MaterialNames* names = nullptr;
  int bank = 0;
  uint32_t cameraMask = ~0u;
  float left = 0, right = 0, top = 0, bottom = 0;
  float now = 0;
  const PaletteShade* shade = nullptr;  // the day cycle's palette over the art; null: as drawn

  bool Sees(eng::Vec2 p, float margin = 0) const {
    return p.x >= left - margin && p.x <= right + margin && p.y >= bottom - margin && p.y <= top + margin;
  }
  // A sprite of the art by id (nothing for -1 or before the atlas is uploaded), in the day's palette.
  void Sprite(int id, eng::Vec2 at, eng::Vec2 scale, int layer, float depth, const Paint& paint = {}) const;
  // The art's sprite of a name in this tower's bank, else the default bank's; -1 when there is none.
  int Find(const std::string& name, int variant = 0) const;
  // Turns material overrides into the paint of a sprite.
  void Apply(const eng::MaterialProps& props, Paint& paint) const;
  // The flash colour of a light ramp by texture name (transparent when there is no such texture).
  eng::Rgba RampColor(const std::string& ramp) const;
};

}  // namespace quarn
