#pragma once
#include <array>
#include <string_view>

namespace eng {
class Random;
}

namespace quarn {

// The arithmetic of one spin of the fortune wheel: eight slots, half of them the chicken, a slot drawn
// uniformly, and a cubic ease-out that turns the wheel clockwise for whole turns plus the angle that
// brings the chosen slot's marker to the top.
class WheelSpin {
 public:
  static constexpr int SlotCount = 8;
  static constexpr float SlotAngle = 360.0f / SlotCount;
  static constexpr std::array<std::string_view, SlotCount> Prizes{
      "Chicken", "Armor", "Chicken", "HardBoots", "Chicken", "FireWeapon", "Chicken", "BombX3"};

  WheelSpin(float startSpeed, float spinTime) : startSpeed_(startSpeed), spinTime_(spinTime) {}

  // Picks the slot and the total clockwise turn for a wheel whose rotation is wheelAngle degrees
  // counter-clockwise from rest.
  void Start(eng::Random& random, float wheelAngle);
  // The clockwise turn after elapsed seconds; exactly Target() once the spin time has passed.
  float TurnAt(float elapsed) const;
  bool Done(float elapsed) const { return elapsed >= spinTime_; }

  int Slot() const { return slot_; }
  std::string_view Prize() const { return Prizes[size_t(slot_)]; }
  float Target() const { return target_; }
  int WholeTurns() const;
  // The counter-clockwise angle from the top to a slot's marker on a wheel turned by wheelAngle.
  static float MarkerAngle(int slot, float wheelAngle);

 private:
  float startSpeed_;
  float spinTime_;
  int slot_ = 0;
  float target_ = 0;
};

}  // namespace quarn
