#pragma once
#include <array>
#include <functional>
#include <string>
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
  // At least two render targets at once, on a chip whose name is missing or does not start "Mali-".
  static bool UseMultipleRenderTargets(const eng::PlatformProfile& device);
  static bool IsIPhoneX() { return false; }

  // The compact time left: at most the two largest units, each the number followed by its unit
  // letter ("1d 1h", "1h 1m", "1m 5s"); the letters are the translations of "DayAbbr", "HourAbbr",
  // "MinuteAbbr" and "SecondAbbr". Empty when nothing is left to show.
  using Translate = std::function<std::string(std::string_view term)>;
  static std::string GetNiceTime(double seconds, bool withouthSeconds, const Translate& translate);
  // The same with the GUI's current language.
  static std::string GetNiceTime(double seconds, bool withouthSeconds);
};

}  // namespace quarn
