/*
 * Keeps one store per engine. Of creates the sandbox on first use if none was installed; Install
 * destroys the store it replaces, so references obtained earlier from Of become invalid.
 */
#include "engine/services/StoreService.hpp"

#include "engine/physics/EngineLocal.hpp"
#include "engine/services/StoreSandbox.hpp"

namespace eng {

namespace {
struct StoreSlot {
  explicit StoreSlot(Engine&) {}
  std::unique_ptr<StoreService> store;
};
}  // namespace

StoreService& StoreService::Of(Engine& engine) {
  StoreSlot& slot = EngineLocal<StoreSlot>::Of(engine);
  if (!slot.store) slot.store = std::make_unique<StoreSandbox>(engine);
  return *slot.store;
}

void StoreService::Install(Engine& engine, std::unique_ptr<StoreService> store) {
  EngineLocal<StoreSlot>::Of(engine).store = std::move(store);
}

}  // namespace eng
