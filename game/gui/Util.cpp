/*
 * Judges a device's graphics power from its profile and turns a number of seconds into a short
 * countdown text. The time text takes its unit letters from a callback, so the longer overload
 * runs without a GUI; the shorter one passes a callback that asks the GUI.
 */
#include "game/gui/Util.hpp"

#include <cmath>

#include "engine/loop/EngineConfig.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/Localization.hpp"

namespace quarn {

bool Util::IsLowPerformanceDevice(const eng::PlatformProfile& device) {
  if (device.memoryMb < MinMemoryMb) return true;
  for (std::string_view gpu : CrappyGPUs)
    if (device.gpuName.find(gpu) != std::string::npos) return true;
  return false;
}

bool Util::UseMultipleRenderTargets(const eng::PlatformProfile& device) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  return device.renderTargetCount >= 2 && device.gpuName.rfind("Mali-", 0) != 0;
}

std::string Util::GetNiceTime(double seconds, bool withouthSeconds, const Translate& translate) {
  const double total = std::floor(seconds);
  // Each unit is taken from what the larger ones leave: 90061 seconds give 1 day, 1 hour, 1 minute
  // and 1 second.
  const long long days = (long long)std::floor(total / 86400);
  const long long hours = (long long)std::floor((total - double(days) * 86400) / 3600);
  const long long minutes = (long long)std::floor((total - double(days) * 86400 - double(hours) * 3600) / 60);
  const long long secs =
      (long long)(total - double(days) * 86400 - double(hours) * 3600 - double(minutes) * 60);
  auto part = [&](long long n, const char* term) { return std::to_string(n) + translate(term); };
  auto join = [](std::string a, const std::string& b) { return b.empty() ? a : a + " " + b; };
  // Only the unit right below the largest is looked at: 86460 seconds show the day alone, as the
  // hours are 0.
  if (days > 0) return join(part(days, "DayAbbr"), hours > 0 ? part(hours, "HourAbbr") : "");
  if (hours > 0) return join(part(hours, "HourAbbr"), minutes > 0 ? part(minutes, "MinuteAbbr") : "");
  const std::string s = secs > 0 && !withouthSeconds ? part(secs, "SecondAbbr") : "";
  if (minutes > 0) return join(part(minutes, "MinuteAbbr"), s);
  return s;
}

std::string Util::GetNiceTime(double seconds, bool withouthSeconds) {
  return GetNiceTime(seconds, withouthSeconds, [](std::string_view term) {
    return Gui::HasInstance() ? Gui::Instance().Texts().Translate(term) : std::string();
  });
}

}  // namespace quarn
