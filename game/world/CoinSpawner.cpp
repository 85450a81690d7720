/*
 * Turns a coin budget into placed coins in two stages. CandidateRows first reads the tile maps and
 * lists the cells that pass the neighbour tests, row by row. SpawnCoins then draws random cells
 * from those lists, takes coins from the shared Pool and registers them on the grid. The lists are
 * built once, before the first coin lands, so the sections' tiles must already be in place.
 */
#include "game/world/CoinSpawner.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/enemies/ArrowSource.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/MovingCube.hpp"
#include "game/world/Pool.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// An empty neighbour counts as open, so null gives false. A tile without a Breakable counts as
// solid.
bool CoinSpawner::IsUnbreakableOrCoin(const WorldObject* tile) {
  if (!tile) return false;
  if (!tile->Breakable) return true;
  return tile->WorldObjectType == WorldObjectType::Coin;
}

bool CoinSpawner::UnbreakableSides(const World& world, Coord c) {
  Coord n = world.NormalizeCoord(c);
  WorldObject* tile = world.GetTile(n);
  // An unbreakable tile in the cell itself ends the test with false; an empty or breakable cell
  // goes on to its two neighbours.
  if (tile && !tile->Breakable) return false;
  return IsUnbreakableOrCoin(world.GetTile(n + Coord::Left)) &&
         IsUnbreakableOrCoin(world.GetTile(n + Coord::Right));
}

bool CoinSpawner::InMovingBlockWay(const World& world, Coord c) {
  // A moving block swings into the cells right above and below it; a coin there would stop it for good
  // (it never moves into an occupied cell), and whoever rides it with it.
  for (const Coord& d : {Coord::Up, Coord::Down})
    if (dynamic_cast<const MovingCube*>(world.GetTile(c + d))) return true;
  return false;
}

bool CoinSpawner::TakesCoins(const TileMap& map) {
  return map.Index != 0 && !map.IsTransition && !map.DisableCoins && !map.IsTutorial;
}

void CoinSpawner::RowCandidates(World& world, const TileMap& map, int row, std::vector<Coord>& out) {
  out.clear();
  const int last = map.LastInteriorColumn(row);
  for (int x = map.FirstInteriorColumn(row); x <= last; ++x) {
    WorldObject* tile = map.TileAt(x, row);
    if (dynamic_cast<ArrowSource*>(tile) || dynamic_cast<ThwompCube*>(tile)) {
      // Shots and pistons sweep the whole row: no coin anywhere in it.
      out.clear();
      return;
    }
    if (tile) continue;
    Coord c{map.Index, x, row};
    if (InMovingBlockWay(world, c)) continue;
    // The same test runs for the cells above and below, so a coin is also kept out of a cell
    // directly over or under a gap one cell wide.
    if (UnbreakableSides(world, c) || UnbreakableSides(world, c + Coord::Up) ||
        UnbreakableSides(world, c + Coord::Down))
      continue;
    out.push_back(c);
  }
}

std::vector<std::vector<Coord>> CoinSpawner::CandidateRows(World& world,
                                                           const std::vector<eng::Ref<TileMap>>& sections) {
  std::vector<std::vector<Coord>> rows;
  std::vector<Coord> row;
  for (const eng::Ref<TileMap>& ref : sections) {
    const TileMap* map = ref.Get();
    if (!map || !TakesCoins(*map) || !map->HasMatrix()) continue;
    for (int y = 0; y < map->Rows; ++y) {
      RowCandidates(world, *map, y, row);
      if (!row.empty()) rows.push_back(row);
    }
  }
  return rows;
}

int CoinSpawner::SpawnCoins(World& world, const std::vector<eng::Ref<TileMap>>& sections, eng::Random& random,
                            int budget) {
  std::vector<std::vector<Coord>> rows = CandidateRows(world, sections);
  int remaining = budget;
  if (!rows.empty() && Pool::HasInstance() && Pool::Instance().ContainsKey(CoinKey)) {
    Pool& pool = Pool::Instance();
    // A draw that hits an emptied row still uses up an attempt, so the loop ends even when no cell
    // is left.
    for (int attempt = 0; attempt < MaxAttempts && remaining > 0; ++attempt) {
      std::vector<Coord>& list = rows[static_cast<size_t>(random.Range(0, static_cast<int>(rows.size())))];
      if (list.empty()) continue;
      size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(list.size())));
      Coord cell = list[pick];
      TileMap* map = world.GetSection(cell.Section);
      if (!map) continue;
      // Removing the cell from its list keeps a later draw from putting a second coin there.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
      eng::SceneObject* coin = pool.Alloc(CoinKey);
      WorldObject* wo = coin ? coin->Get<WorldObject>() : nullptr;
      if (!wo) {
        eng::Log::Error("The coin template has no WorldObject", coin);
        break;
      }
      // A pooled coin may come back broken from earlier use, so it is reset before it is placed.
      if (quarn::Breakable* b = wo->Breakable.Get()) b->Unbreak();
      coin->SetParent(map->TilesParent ? map->TilesParent.Get() : &map->Owner(), true);
      coin->GetTransform().SetPosition(world.GetPositionFromCoord(cell));
      wo->MoveCoord(cell);
      // Activation comes last, once parent, position and grid cell are set.
      coin->SetActive(true);
      // The budget counts coin value, not objects: with 10 left and coins worth 5, two placements
      // end the loop.
      remaining -= wo->Coins;
    }
  }
  if (remaining > 0)
    eng::Log::Warning("Not enought coins in level to fulfill coins per level minimum (remainingCoins: " +
                      std::to_string(remaining) + ").");
  return remaining;
}

}  // namespace quarn
