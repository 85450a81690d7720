#pragma once
#include "game/services/AdProvider.hpp"

namespace quarn {

// The provider until advertising starts: nothing loads or shows, and no video ever rewards.
class NullProvider : public AdProvider {
 public:
  using AdProvider::AdProvider;
};

}  // namespace quarn
