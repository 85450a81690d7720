#include "game/mechanics/CoinMagnetDef.hpp"

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/mechanics/Digger.hpp"

namespace quarn {

namespace {
constexpr const char* kMagnetType = "CoinMagnet";

const eng::TypeInfo* MagnetType(const Digger& digger) {
  return digger.Owner().GetEngine().FindType(kMagnetType);
}
}  // namespace

bool CoinMagnetDef::IsActive(Digger& digger) {
  const eng::TypeInfo* type = MagnetType(digger);
  if (!type) return false;
  for (auto& c : digger.Owner().Components())
    if (!c->Dead() && c->Type().IsA(*type)) return true;
  return false;
}

void CoinMagnetDef::Activate(Digger& digger) {
  if (IsActive(digger)) return;
  const eng::TypeInfo* type = MagnetType(digger);
  if (!type) {
    eng::Log::Warning("CoinMagnetDef: no CoinMagnet type is registered; the magnet does nothing", this);
    return;
  }
  digger.Owner().AddByType(*type);
}

}  // namespace quarn
