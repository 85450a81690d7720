/*
 * Keeps one notification service per engine in an engine-local slot, creating the desktop one on
 * first use unless another was installed.
 */
#include "engine/services/NotificationService.hpp"

#include "engine/physics/EngineLocal.hpp"
#include "engine/services/NotificationServiceLocal.hpp"

namespace eng {

namespace {
struct ServiceSlot {
  explicit ServiceSlot(Engine&) {}
  std::unique_ptr<NotificationService> service;
};
}  // namespace

NotificationService& NotificationService::Of(Engine& engine) {
  ServiceSlot& slot = EngineLocal<ServiceSlot>::Of(engine);
  if (!slot.service) {
    const std::string& folder = engine.Config().saveDir;
    // Without a save folder the path stays empty, which keeps the schedule in memory.
    slot.service = std::make_unique<NotificationServiceLocal>(
        folder.empty() ? std::filesystem::path()
                       : std::filesystem::path(folder) / NotificationServiceLocal::File);
  }
  return *slot.service;
}

// The previous service is destroyed, so references to it must not be kept.
void NotificationService::Install(Engine& engine, std::unique_ptr<NotificationService> service) {
  EngineLocal<ServiceSlot>::Of(engine).service = std::move(service);
}

}  // namespace eng
