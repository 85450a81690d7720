/*
 * Fills the free interior cells of a placed section's first, middle and last rows with blocks
 * drawn by weight. Each row takes two passes: the first draws a choice for every column, the
 * second places the tiles, so the whole row is known before anything is created. Rows run from top
 * to bottom, so the height check of a lower row sees blocks placed above it.
 */
#include "game/world/SectionRandomize.hpp"

#include <algorithm>
#include <cstring>

#include "engine/base/Random.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/SectionCompiler.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void SectionRandomize::Randomize(float emptyWeight, bool allowLastUnbreakables) {
  TileMap* map = Owner().Get<TileMap>();
  if (!map) return;
  if (RandomizeFirst) RandomizeRow(*map, 0, false, false, emptyWeight);
  if (RandomizeMid)
    for (int row = 1; row <= map->Rows - 2; ++row) RandomizeRow(*map, row, false, false, emptyWeight);
  if (RandomizeLast) RandomizeRow(*map, map->Rows - 1, FillLast, allowLastUnbreakables, emptyWeight);
}

int SectionRandomize::EmptyHeight(const TileMap& map, int x, int y) {
  int count = 0;
  // The starting cell counts too, and so do cells past the end of the chain. A hermetic tile three
  // cells above y gives 3.
  for (Coord c{map.Index, x, y}; count < 11; c = c + Coord::Up, ++count) {
    WorldObject* tile = map.GetTile(c);
    if (tile && tile->Hermetic) break;
  }
  return count;
}

void SectionRandomize::RandomizeRow(TileMap& map, int row, bool fill, bool allowUnbreakable,
                                    float emptyWeight) {
  if (row < 0 || row >= map.Rows) return;
  map.CreateMatrix();
  int first = map.FirstInteriorColumn(row), last = map.LastInteriorColumn(row);
  if (last < first) return;
  // The empty name means "leave the cell free". With emptyWeight 1, no fill and steel allowed the
  // sum is 3.13; a draw of 2.5 falls to 1.5, 0.5, then -0.5 and picks UnbreakableCube.
  weights_ = {{{"", fill ? 0.0f : emptyWeight},
               {"Cube", 1},
               {"UnbreakableCube", allowUnbreakable ? 1.0f : 0.0f},
               {"CrackedCube", fill ? 0.0f : 0.05f},
               {"PushCube", fill ? 0.0f : 0.08f},
               {nullptr, 0}}};
  float sum = 0;
  for (const CubeWeight& w : weights_) sum += w.Weight;
  eng::Random& random = Owner().GetEngine().SharedRandom();
  constexpr int kMaxColumns = SectionCompiler::MaxGridSide;
  const char* choice[kMaxColumns] = {};
  bool allUnbreakable = true;
  for (int x = first; x <= last && x < kMaxColumns; ++x) {
    float r = random.Range(0.0f, sum);
    const char* pick = nullptr;
    for (const CubeWeight& w : weights_) {
      // Skipping zero weights keeps a draw of exactly 0 from picking a disabled entry.
      if (!w.Name || w.Weight == 0) continue;
      pick = w.Name;
      r -= w.Weight;
      if (r <= 0) break;
    }
    if (pick && *pick == '\0' && EmptyHeight(map, x, row) >= MaxEmptyHeight) pick = "Cube";
    choice[x] = pick;
    bool occupied = map.TileAt(x, row) != nullptr;
    // Occupied cells do not count here: if all free cells drew steel, the second pass places Cube
    // in each of them instead.
    if (!occupied && !(pick && std::strcmp(pick, "UnbreakableCube") == 0)) allUnbreakable = false;
  }
  for (int x = first; x <= last && x < kMaxColumns; ++x) {
    const char* pick = allUnbreakable ? "Cube" : choice[x];
    if (map.TileAt(x, row) || !pick || *pick == '\0') continue;
    map.InstantiateFromTemplate(pick, {map.Index, x, row});
  }
}

void SectionRandomize::Describe(eng::TypeBuilder<SectionRandomize>& t) {
  t.Name("SectionRandomize").Base<eng::Component>();
  t.Field("RandomizeFirst", &SectionRandomize::RandomizeFirst);
  t.Field("RandomizeMid", &SectionRandomize::RandomizeMid);
  t.Field("RandomizeLast", &SectionRandomize::RandomizeLast);
  t.Field("AllowLastUnbreakables", &SectionRandomize::AllowLastUnbreakables);
  t.Field("FillLast", &SectionRandomize::FillLast);
}

}  // namespace quarn
