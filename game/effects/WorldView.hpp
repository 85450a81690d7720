#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "game/effects/BackgroundDrawer.hpp"
#include "game/effects/BirdFlockDrawer.hpp"
#include "game/effects/CreatureDrawer.hpp"
#include "game/effects/CrusherDrawer.hpp"
#include "game/effects/DragonDrawer.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/FinalDragonDrawer.hpp"
#include "game/effects/HeroineDrawer.hpp"
#include "game/effects/LevelLooks.hpp"
#include "game/effects/LooseDrawer.hpp"
#include "game/effects/ObjectLooks.hpp"
#include "game/effects/ParticleDrawer.hpp"
#include "game/effects/RewardCubeDrawer.hpp"
#include "game/effects/SkyDrawer.hpp"
#include "game/effects/TileDrawer.hpp"

namespace quarn {

class Birds;
class Dragon;
class TileMap;
class WorldCustomizer;
class WorldObject;

// Draws the tower into the engine's world stage through every enabled camera that sees world layers:
// per visible section its background, then each world object by the drawer registered for its kind
// (tiles, reward cubes, loose objects, creatures, the heroine), then the particles, in the depth order
// sky (with its birds) < background < tiles < loose objects and creatures < heroine < particles. Without a
// World it draws the world objects below its own object. Steady frames allocate nothing: looks are resolved
// once per object name. Content names the art it needs (the wall backdrop, the doll, the badge icon).
class WorldView : public eng::ComponentOf<WorldView> {
 public:
  eng::Rgba Clear{14, 12, 22, 255};
  bool Backdrop = true;
  std::string BackdropRecipe;           // a plain wall cell
  std::string DollRecipe;               // prefix of the heroine's pieces
  std::string DefaultCharacter;         // the swatch of a heroine without art of her own
  std::string BadgeIcon;                // drawn beside a store cube's price
  std::vector<std::string> Hidden;      // object names drawn by someone else over their cells
  bool Sky = true;                      // the sky behind the walls
  std::string LevelLooksFile;           // each level's wall tint, sky and skyline
  std::vector<std::string> SeeThrough;  // background pieces whose panes show the sky

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<WorldView>& t);

  // Objects named `objectName` draw as the recipe `recipe` (hand-built sections, tests).
  void Alias(const std::string& objectName, const std::string& recipe) { looks_.Alias(objectName, recipe); }
  // Replaces the drawer of a kind (null: that kind is not drawn).
  void SetDrawer(DrawnAs kind, IObjectDrawer* drawer) { drawers_[size_t(kind)] = drawer; }

  // Objects drawn in the last frame built (for tests and the frame budget).
  int DrawnObjects() const { return drawnObjects_; }
  // The sky of the last frame built.
  const SkyState& LastSky() const { return sky_; }
  const LevelLooks& Looks() const { return levelLooks_; }

 private:
  void Draw();
  void DrawCamera(int view, const eng::OrthoView& v);
  void DrawSection(const TileMap& map);
  void DrawAbove(const TileMap& top);
  void DrawObject(WorldObject& wo, const TileMap* map);
  void DrawLoneHeroine();
  void DrawDragon();
  int Bank() const;
  void Configure();
  void LoadLooks();
  void UpdateSky(int level);
  int LevelAt(float y) const;
  const WorldCustomizer* Customizer();
  const Birds* FindBirds();

  TileDrawer tiles_;
  ObjectLooks looks_;
  RewardCubeDrawer rewards_{tiles_, looks_};
  LooseDrawer loose_;
  CreatureDrawer creatures_;
  CrusherDrawer crushers_;
  HeroineDrawer heroine_;
  BackgroundDrawer background_;
  SkyDrawer skyDrawer_;
  BirdFlockDrawer birdsDrawer_;
  eng::Ref<Birds> birds_;
  uint64_t lastBirdsSearch_ = 0;
  SkyState sky_;
  LevelLooks levelLooks_;
  std::string looksLoaded_;
  eng::Ref<WorldCustomizer> customizer_;
  uint64_t lastCustomizerSearch_ = 0;
  ParticleDrawer particles_;
  DragonDrawer dragon_;
  FinalDragonDrawer finalDragon_;
  std::array<IObjectDrawer*, size_t(DrawnAs::Count)> drawers_{};
  MaterialNames names_;
  DrawContext ctx_;
  int drawer_ = 0;
  uint32_t worldMask_ = ~0u;
  int drawnObjects_ = 0;
  uint32_t heroineDrawn_ = 0;
  std::vector<WorldObject*> objects_;
  eng::Ref<eng::SceneObject> loneHeroine_;
  uint64_t lastHeroineSearch_ = 0;
  eng::Ref<Dragon> dragonRef_;
  uint64_t lastDragonSearch_ = 0;
  std::vector<std::string> looksHidden_;
};

}  // namespace quarn
