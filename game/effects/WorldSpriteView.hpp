#pragma once
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/art/ArtLibrary.hpp"
#include "engine/base/NameId.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/IRenderOut.hpp"
#include "game/effects/HeroinePose.hpp"

namespace eng {
class Engine;
}

namespace quarn {

class Digger;
class TileMap;
class WorldObject;

// Draws the tower through every enabled camera from the art library: per visible section the dim
// backdrop bricks, each active world object by its template's sprite (named like the object), the
// material dressing of tiles (sides, mortar joints and ornaments, seeded per cell), creatures turned
// to their heading, and the heroine as a posed paper doll, in the depth order sky < background <
// tiles < loose objects, held item icons and creatures < heroine. Without a World it draws the world objects
// below its own object. Steady-state frames allocate nothing: looks are resolved once per template name.
class WorldSpriteView : public eng::ComponentOf<WorldSpriteView> {
 public:
  eng::Rgba Clear{14, 12, 22, 255};
  bool Backdrop = true;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<WorldSpriteView>& t);

  // Objects named `objectName` draw as the recipe `recipe` (hand-built sections, tests).
  void Alias(const std::string& objectName, const std::string& recipe);

  // The engine's art: loaded from the content folder's "art/" and built on first use.
  static eng::ArtLibrary& Art(eng::Engine& engine);
  // Puts the atlas pages into a picture output (once per output, before it draws). Debug builds
  // also write the pages as PNG files when QUARN_ATLAS_DIR names a folder.
  static void UploadArt(eng::Engine& engine, eng::IRenderOut& out);

  // Drawn this frame (for tests and the frame budget).
  int DrawnObjects() const { return drawnObjects_; }

 private:
  struct Look {
    bool hidden = false;
    bool missing = false;
    bool holdsItem = false;  // a reward cube: draws the item under its icon parent too
    int variants = 0;
    std::array<int, 4> base{};
    std::array<int, 4> side{-1, -1, -1, -1};  // top, right, down, left
    std::array<int, 4> joint{-1, -1, -1, -1};
    std::array<int, 4> ornament{-1, -1, -1, -1};
    int leg = -1;  // creatures with procedural legs
  };
  struct HeroineState {
    uint32_t id = 0;
    int counts[8] = {};
    HeroinePose::Blow blow = HeroinePose::Blow::None;
    bool wallHit = false;
    float blowStart = -100;
    bool facingLeft = false;
    float lastX = 0;
  };
  struct DollSprites {
    std::array<int, HeroinePose::Count> sprite{};
  };

  void Draw();
  void DrawView(int view, const eng::OrthoView& v);
  void DrawSection(int view, const TileMap& map);
  void DrawLoneHeroine(int view);
  void DrawFeatures(int view, const TileMap& map, int first, int last);
  void DrawObject(int view, WorldObject& wo, const TileMap* map);
  void DrawTile(int view, const WorldObject& wo, const TileMap* map, const Look& look, eng::Vec2 at,
                eng::Vec2 scale);
  void DrawHeldIcon(int view, const WorldObject& wo, eng::Vec2 cubeScale);
  void DrawLegs(int view, const Look& look, eng::Vec2 at, eng::Vec2 scale, float roll, float depth,
                uint32_t seed);
  void DrawHeroine(int view, const eng::SceneObject& o, const Digger* d);
  void Sprite(int view, int id, eng::Vec2 at, eng::Vec2 scale, int layer, float depth, float rotation = 0,
              bool flipX = false, eng::Rgba tint = {255, 255, 255, 255});
  const Look& LookOf(const eng::SceneObject& o);
  const DollSprites& DollOf(const std::string& character, int hair);
  HeroineState& StateOf(const eng::SceneObject& o);
  bool SameMaterial(const WorldObject& a, const WorldObject* b, const TileMap* map) const;
  int Bank() const;
  bool Seen(const eng::SceneObject& o) const;

  int system_ = 0;
  eng::ArtLibrary* art_ = nullptr;
  eng::DrawList* list_ = nullptr;
  int bank_ = 0;
  uint32_t worldMask_ = ~0u;
  uint32_t cameraMask_ = ~0u;
  float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  int drawnObjects_ = 0;
  std::vector<WorldObject*> objects_;
  std::unordered_map<uint64_t, Look> looks_;
  std::unordered_map<uint32_t, std::string> aliases_;
  std::unordered_map<std::string, DollSprites> dolls_;
  std::array<HeroineState, 4> heroines_{};
  eng::Ref<eng::SceneObject> loneHeroine_;
  uint64_t lastHeroineSearch_ = 0;
  int backdrop_[3] = {-1, -1, -1};
  uint32_t heroineDrawn_ = 0;
  const std::vector<std::string>* borderIds_ = nullptr;
  std::array<eng::NameId, 8> triggers_{};
  eng::NameId moving_, falling_, parachute_, hammerfall_, wallName_;
};

}  // namespace quarn
