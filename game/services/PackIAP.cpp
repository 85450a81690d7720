/*
 * Joins a pack's stems with its numbers: Size 500 at Discount 25 gives HardCurrencyPack500_25Off
 * and quarn.hardcurrencypack500_discount_25.
 */
#include "game/services/PackIAP.hpp"

namespace quarn {

std::string PackIAP::ReferenceName() const {
  std::string name = nameStem_ + std::to_string(Size);
  if (Discount != 0) name += "_" + std::to_string(Discount) + "Off";
  return name;
}

std::string PackIAP::ProductId() const {
  std::string id = idStem_ + std::to_string(Size);
  if (Discount != 0) id += "_discount_" + std::to_string(Discount);
  return id;
}

}  // namespace quarn
