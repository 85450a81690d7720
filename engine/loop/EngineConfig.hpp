#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Vec.hpp"

namespace eng {

enum class BackendKind { Headless, Sdl };

enum class TargetOs { Android, Ios, AndroidTv, AppleTv, Web, Desktop };

// Configurable device and target facts the game reads (target OS, touch, screen, memory, ...).
struct PlatformProfile {
  TargetOs os = TargetOs::Android;
  bool touchSupported = true;  // false means a TV device
  bool desktopPlayer = false;
  bool editor = false;
  bool applicationPlaying = true;
  int memoryMb = 4096;
  std::string gpuName = "Software";
  int renderTargetCount = 8;
  std::string productName = "Quarn";
  std::string launchUrl;
};

struct EngineConfig {
  BackendKind backend = BackendKind::Headless;
  int screenWidth = 1080;
  int screenHeight = 1920;
  float dpi = 420;
  PlatformProfile profile;
  double realDtPerFrame = 1.0 / 60.0;  // headless: each RunFrame advances the manual clock by this
  int32_t seed = 0;
  Vec3 gravity{0, -9.81f, 0};
  std::string firstSceneName = "Main";
  std::string saveDir;     // empty: preferences in memory only
  std::string contentDir;  // empty: the source tree's content folder
  // The local game-services account (cloud saves, achievements); empty: "cloud" in the save folder.
  std::string cloudDir;
  // How the local game-services provider answers a sign-in: "accept", "decline" or "fail".
  std::string signIn = "accept";
  std::string cacheDir;  // rendered sounds and the like; empty: nothing is cached on disk
  bool manualClock = true;
  // Local wall-clock start "YYYY-MM-DDTHH:MM"; headless runs default to a fixed date so they reproduce.
  std::string wallClockStart = "2026-06-01T12:00";
};

}  // namespace eng
