#pragma once
#include <array>
#include <vector>

#include "engine/base/Random.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/TileSide.hpp"

namespace quarn {

class WorldObject;

// The pieces shown for one combination of sides.
struct PartsPerSide {
  std::vector<eng::Ref<eng::SceneObject>> Sides;
  std::vector<eng::Ref<eng::SceneObject>> Ornaments;
  std::vector<eng::Ref<eng::SceneObject>> Joints;
};

// Dresses a tile's visual with border sides, ornaments and joints according to which neighbours are of the
// same material. Every draw is seeded from instance ids, so a tile dresses the same way for the same
// neighbours; the draws use a private generator so gameplay draws are not disturbed.
class TileParts : public eng::ComponentOf<TileParts> {
 public:
  float OrnametChance = 1;
  float JointChance = 1;
  eng::Ref<WorldObject> Tile;
  std::vector<eng::Ref<eng::SceneObject>> Mid;
  std::vector<eng::Ref<eng::SceneObject>> MidOutleft;
  std::vector<eng::Ref<eng::SceneObject>> MidOutright;
  std::array<PartsPerSide, 16> Parts;
  bool OnlyOut = false;
  bool OnlyIn = false;
  bool OnlyOutLeft = false;
  bool OnlyOutRight = false;

  void UpdateSides(TileSide sides, TileSide emptySides);
  // Builds the lists from the children's names ("Middle", "Left", "Right", "Top", "Down", "Ornament",
  // "Joint", "Outleft", "Outright").
  void Initialize();

  TileSide InitialEmptySides() const { return initialEmptySides_; }

  static void Describe(eng::TypeBuilder<TileParts>& t);

 private:
  void EnableRandom(const std::vector<eng::Ref<eng::SceneObject>>& list, int side, float chance);
  void ShowOne(const std::vector<eng::Ref<eng::SceneObject>>& list);

  TileSide initialEmptySides_ = TileSide::All;
  eng::Random random_;
};

}  // namespace quarn

template <>
struct eng::FieldTraits<quarn::PartsPerSide> {
  using List = std::vector<Ref<SceneObject>>;
  static void Copy(quarn::PartsPerSide& d, const quarn::PartsPerSide& s, const CloneMap& map) {
    FieldTraits<List>::Copy(d.Sides, s.Sides, map);
    FieldTraits<List>::Copy(d.Ornaments, s.Ornaments, map);
    FieldTraits<List>::Copy(d.Joints, s.Joints, map);
  }
  static void Load(quarn::PartsPerSide& d, FieldValue j, LoadContext& ctx) {
    if (j.Contains("Sides")) FieldTraits<List>::Load(d.Sides, j.At("Sides"), ctx);
    if (j.Contains("Ornaments")) FieldTraits<List>::Load(d.Ornaments, j.At("Ornaments"), ctx);
    if (j.Contains("Joints")) FieldTraits<List>::Load(d.Joints, j.At("Joints"), ctx);
  }
  static void Save(const quarn::PartsPerSide& p, FieldOut out) {
    FieldTraits<List>::Save(p.Sides, out.Member("Sides"));
    FieldTraits<List>::Save(p.Ornaments, out.Member("Ornaments"));
    FieldTraits<List>::Save(p.Joints, out.Member("Joints"));
  }
};

template <>
struct eng::FieldTraits<std::array<quarn::PartsPerSide, 16>> {
  using Arr = std::array<quarn::PartsPerSide, 16>;
  static void Copy(Arr& d, const Arr& s, const CloneMap& map) {
    for (size_t i = 0; i < 16; ++i) FieldTraits<quarn::PartsPerSide>::Copy(d[i], s[i], map);
  }
  static void Load(Arr& d, FieldValue j, LoadContext& ctx) {
    for (size_t i = 0; i < 16 && i < j.Size(); ++i) FieldTraits<quarn::PartsPerSide>::Load(d[i], j[i], ctx);
  }
  static void Save(const Arr& a, FieldOut out) {
    out.SetArray();
    for (auto& p : a) FieldTraits<quarn::PartsPerSide>::Save(p, out.Append());
  }
};
