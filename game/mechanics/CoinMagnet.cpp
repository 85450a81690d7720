/*
 * Compares the owner's cell with the last one in each frame and, after a change, strikes the
 * neighbouring coins in the owner's name, so that the coin's own OnHit does the collecting.
 */
#include "game/mechanics/CoinMagnet.hpp"

#include "game/mechanics/Coin.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void CoinMagnet::OnStart() {
  wo_ = Owner().Get<WorldObject>();
}

void CoinMagnet::OnFrame() {
  WorldObject* wo = wo_.Get();
  // lastCoord_ begins as Coord::None, so the first real cell is swept too.
  if (!wo || wo->Coord == lastCoord_) return;
  HitCoin(eng::Vec3::Right());
  HitCoin(eng::Vec3::Left());
  HitCoin(eng::Vec3::Up());
  lastCoord_ = wo->Coord;
}

void CoinMagnet::HitCoin(eng::Vec3 direction) {
  WorldObject* wo = wo_.Get();
  if (!wo || !World::HasInstance()) return;
  WorldObject* tile = World::Instance().GetTile(wo->Coord + Coord(direction));
  if (tile && tile->Owner().Get<Coin>()) tile->OnHit(direction, wo, nullptr);
}

void CoinMagnet::Describe(eng::TypeBuilder<CoinMagnet>& t) {
  t.Name("CoinMagnet").Base<eng::Component>();
  t.Runtime("wo", &CoinMagnet::wo_);
  t.Runtime("lastCoord", &CoinMagnet::lastCoord_);
}

}  // namespace quarn
