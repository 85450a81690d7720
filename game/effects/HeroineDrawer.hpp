#pragma once
#include <array>
#include <string>
#include <unordered_map>

#include "engine/base/NameId.hpp"
#include "game/effects/HeroinePose.hpp"
#include "game/effects/IObjectDrawer.hpp"

namespace eng {
class Animator;
class SceneObject;
struct AnimState;
}  // namespace eng

namespace quarn {

class Digger;

// The heroine as a posed paper doll. What she does comes from her animator: the state she is in (its
// pose data names the blow and whether it recoils off a wall), how far into it she is, and its
// parameters (moving, falling, parachute, hammer-fall); the "Impact" clip event squashes the doll.
// Her colours are her character's swatch, hair and crown from her look.
class HeroineDrawer final : public IObjectDrawer {
 public:
  // The recipe prefix of the doll's pieces ("<Doll>.Head", ...) and the swatch of a heroine whose
  // character has none.
  std::string Doll;
  std::string DefaultCharacter;

  HeroineDrawer();
  void Draw(const DrawContext& ctx, WorldObject& wo, const TileMap* map, const ObjectLook& look) override;
  // Draws a heroine that is not a world object of a section (she waits outside the sections).
  void DrawObject(const DrawContext& ctx, const eng::SceneObject& o);

 private:
  struct Sprites {
    std::array<int, HeroinePose::Count> sprite{};
  };
  struct StateLook {
    const eng::AnimState* state = nullptr;
    HeroinePose::Blow blow = HeroinePose::Blow::None;
    bool wallHit = false;
    int side = 0;  // -1 left, 1 right, 0 neither
  };
  struct Memory {
    uint32_t id = 0;
    bool facingLeft = false;
    float lastX = 0;
  };
  const Sprites& SpritesOf(const DrawContext& ctx, const std::string& character, int hair);
  const StateLook& LookOf(const eng::AnimState* state);
  Memory& MemoryOf(const eng::SceneObject& o);
  void Pose(const eng::SceneObject& o, const Digger* d, eng::Animator* anim, float now,
            HeroinePose::Input& in);

  std::unordered_map<std::string, Sprites> sprites_;
  std::array<StateLook, 32> states_{};
  size_t stateCount_ = 0;
  std::array<Memory, 4> memories_{};
  std::string key_;
  eng::NameId moving_{"moving"}, falling_{"falling"}, parachute_{"parachute"}, hammerfall_{"hammerfall"};
};

}  // namespace quarn
