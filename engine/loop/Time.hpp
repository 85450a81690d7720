#pragma once
#include <cstdint>

namespace eng {

// Reads the clocks of the current engine. Inside the fixed phase Now() is the fixed time and Delta()
// the fixed step; elsewhere they are the scaled frame time and delta.
struct Time {
  static float Now();
  static float Delta();
  static double NowD();
  static float RealNow();    // unscaled since start-up, never capped
  static float RealDelta();  // this frame's measured real delta, never capped
  static double RealNowD();
  static float FixedNow();
  static float FixedDelta();
  static void SetFixedDelta(double seconds);
  static float Scale();
  static void SetScale(double scale);
  static uint64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace eng
