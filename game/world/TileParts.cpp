/*
 * Dresses a tile in two stages: Initialize sorts the owner's children into lists by words in their
 * names, and UpdateSides later hides those pieces and switches on at most one from each list that
 * applies. The draws share one generator that is reseeded at fixed points, so an update's result
 * does not depend on the updates before it.
 */
#include "game/world/TileParts.hpp"

#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {
void HideAll(const std::vector<eng::Ref<eng::SceneObject>>& list) {
  for (auto& r : list)
    if (eng::SceneObject* o = r.Get()) o->SetActive(false);
}
// One common bit is enough: for sides Left and Top (5), combination 3 (Left and Right) counts
// through Left, while 0, 2, 8 and 10 do not.
bool Shares(int c, TileSide s) {
  return (c & static_cast<int>(s)) != 0;
}
}  // namespace

void TileParts::ShowOne(const std::vector<eng::Ref<eng::SceneObject>>& list) {
  if (list.empty()) return;
  int i = random_.Range(0, static_cast<int>(list.size()));
  if (eng::SceneObject* o = list[static_cast<size_t>(i)].Get()) o->SetActive(true);
}

void TileParts::EnableRandom(const std::vector<eng::Ref<eng::SceneObject>>& list, int side, float chance) {
  if (list.empty()) return;
  random_.Seed(side + static_cast<int32_t>(InstanceId()));
  float u = random_.Value();
  // A chance of 0.25 needs a draw of at least 0.75; with chance 1 the bar drops to 0.
  if (u < 1 - chance) return;
  ShowOne(list);
}

void TileParts::UpdateSides(TileSide sides, TileSide emptySides) {
  if (WorldObject* tile = Tile.Get()) {
    bool outLeft = tile->Outleft, outRight = tile->Outright;
    // With neither out flag set, OnlyOut, OnlyOutLeft or OnlyOutRight hides the visual. With just
    // Outleft, OnlyOutRight or OnlyIn does; with just Outright, OnlyOutLeft or OnlyIn; with both,
    // OnlyIn alone.
    bool hide = (!outLeft && ((!outRight && OnlyOut) || OnlyOutLeft)) ||
                (outRight ? OnlyIn : (OnlyOutRight || (outLeft && OnlyIn)));
    Owner().SetActive(!hide);
    if (hide) return;
  }
  // All doubles as "not captured yet". The first other value sticks, and combinations touching
  // those sides never get ornaments, even when the sides are filled later.
  if (initialEmptySides_ == TileSide::All) initialEmptySides_ = emptySides;

  HideAll(Mid);
  HideAll(MidOutleft);
  HideAll(MidOutright);
  random_.Seed(static_cast<int32_t>(InstanceId()));
  const std::vector<eng::Ref<eng::SceneObject>>* mid = &Mid;
  WorldObject* tile = Tile.Get();
  if (tile && tile->Outleft && !MidOutleft.empty()) mid = &MidOutleft;
  if (tile && tile->Outright && !MidOutright.empty()) mid = &MidOutright;
  ShowOne(*mid);

  for (auto& p : Parts) {
    HideAll(p.Sides);
    HideAll(p.Ornaments);
    HideAll(p.Joints);
  }
  random_.Seed(static_cast<int32_t>(Owner().InstanceId()));
  // Drawn ahead of the loop because EnableRandom reseeds the generator; ornaments are considered
  // only when this is 0.
  int r = random_.Range(0, 6);
  for (int c = 0; c < 16; ++c) {
    const PartsPerSide& p = Parts[static_cast<size_t>(c)];
    if (Shares(c, sides)) {
      EnableRandom(p.Sides, c, 1);
      if (r == 0 && !Shares(c, initialEmptySides_)) EnableRandom(p.Ornaments, c, OrnametChance);
    } else {
      EnableRandom(p.Joints, c, JointChance);
    }
  }
}

void TileParts::Initialize() {
  Mid.clear();
  MidOutleft.clear();
  MidOutright.clear();
  for (auto& p : Parts) p = {};
  for (eng::SceneObject* child : Owner().Children()) {
    if (child->Dead()) continue;
    if (child->NameContains("Middle")) {
      if (child->NameContains("Outleft"))
        MidOutleft.emplace_back(child);
      else if (child->NameContains("Outright"))
        MidOutright.emplace_back(child);
      else
        Mid.emplace_back(child);
      continue;
    }
    // The bits match TileSide: a name with Left and Top gives 1 | 4 = 5, the slot UpdateSides
    // reads for that combination.
    int c = (child->NameContains("Left") ? 1 : 0) | (child->NameContains("Right") ? 2 : 0) |
            (child->NameContains("Top") ? 4 : 0) | (child->NameContains("Down") ? 8 : 0);
    if (c == 0 && !child->NameContains("Ornament")) continue;
    child->SetActive(false);
    PartsPerSide& p = Parts[static_cast<size_t>(c)];
    if (child->NameContains("Ornament"))
      p.Ornaments.emplace_back(child);
    else if (child->NameContains("Joint"))
      p.Joints.emplace_back(child);
    else
      p.Sides.emplace_back(child);
  }
}

void TileParts::Describe(eng::TypeBuilder<TileParts>& t) {
  t.Name("TileParts").Base<eng::Component>();
  t.Field("OrnametChance", &TileParts::OrnametChance);
  t.Field("JointChance", &TileParts::JointChance);
  t.Field("Tile", &TileParts::Tile);
  t.Field("Mid", &TileParts::Mid);
  t.Field("MidOutleft", &TileParts::MidOutleft);
  t.Field("MidOutright", &TileParts::MidOutright);
  t.Field("Parts", &TileParts::Parts);
  t.Field("OnlyOut", &TileParts::OnlyOut);
  t.Field("OnlyIn", &TileParts::OnlyIn);
  t.Field("OnlyOutLeft", &TileParts::OnlyOutLeft);
  t.Field("OnlyOutRight", &TileParts::OnlyOutRight);
  t.Runtime("initialEmptySides", &TileParts::initialEmptySides_);
}

}  // namespace quarn
