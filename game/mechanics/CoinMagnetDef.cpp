/*
 * Reuses a CoinMagnet already on the digger's object or adds one, so a second activation does not
 * stack another component.
 */
#include "game/mechanics/CoinMagnetDef.hpp"

#include "game/mechanics/CoinMagnet.hpp"
#include "game/mechanics/Digger.hpp"

namespace quarn {

bool CoinMagnetDef::IsActive(Digger& digger) {
  return digger.CoinMagnet.Get() != nullptr || digger.Owner().Get<CoinMagnet>() != nullptr;
}

void CoinMagnetDef::Activate(Digger& digger) {
  CoinMagnet* magnet = digger.Owner().Get<CoinMagnet>();
  if (!magnet) magnet = &digger.Owner().Add<CoinMagnet>();
  digger.CoinMagnet = magnet;
}

}  // namespace quarn
