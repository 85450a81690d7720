/*
 * Rates a device by its memory first, then by its graphics chip.
 */
#include "game/gui/Util.hpp"

#include "engine/loop/EngineConfig.hpp"

namespace quarn {

bool Util::IsLowPerformanceDevice(const eng::PlatformProfile& device) {
  // 2999 MB is already low; 3000 MB goes on to the chip test.
  if (device.memoryMb < MinMemoryMb) return true;
  for (std::string_view gpu : CrappyGPUs)
    if (device.gpuName.find(gpu) != std::string::npos) return true;
  return false;
}

}  // namespace quarn
