/*
 * Holds an engine's ad network in an engine-local slot; Install replaces and destroys the previous
 * one, and Of gives null without a slot as well as with an empty one.
 */
#include "engine/services/AdsNetwork.hpp"

#include "engine/physics/EngineLocal.hpp"

namespace eng {

namespace {
struct AdsNetworkSlot {
  explicit AdsNetworkSlot(Engine&) {}
  std::unique_ptr<AdsNetwork> network;
};
}  // namespace

AdsNetwork* AdsNetwork::Of(Engine& engine) {
  AdsNetworkSlot* slot = EngineLocal<AdsNetworkSlot>::Find(engine);
  return slot ? slot->network.get() : nullptr;
}

void AdsNetwork::Install(Engine& engine, std::unique_ptr<AdsNetwork> network) {
  EngineLocal<AdsNetworkSlot>::Of(engine).network = std::move(network);
}

}  // namespace eng
