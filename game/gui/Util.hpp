#pragma once
#include <array>
#include <string_view>

namespace eng {
struct PlatformProfile;
}

namespace quarn {

// Device checks the presentation reads.
class Util {
 public:
  // Graphics chips that mark a low-performance device (plain, case-sensitive substring test).
  static constexpr std::array<std::string_view, 32> CrappyGPUs{
      "Mali400",       "Adreno306", "MaliT720",      "Adreno305",     "Mali450",       "Adreno405",
      "MaliT760",      "Adreno304", "PowerVRSGX544", "MaliT830",      "PowerVRG62xx",  "Adreno505",
      "VivanteGC1000", "Adreno320", "VideocoreIV",   "MaliT624",      "VivanteGC7000", "PowerVRSGX540",
      "Adreno203",     "MaliT628",  "PowerVRSGX531", "Adreno200",     "MaliT622",      "PowerVRG64xx",
      "Adreno225",     "Tegra2",    "Adreno308",     "VivanteGC2000", "Adreno220",     "MaliG71",
      "Mali300",       "Adreno205"};
  static constexpr int MinMemoryMb = 3000;

  static bool IsLowPerformanceDevice(const eng::PlatformProfile& device);
};

}  // namespace quarn
