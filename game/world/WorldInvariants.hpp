#pragma once
#include <string>
#include <vector>

namespace quarn {

class World;
class WorldObject;

// Checks the tower's occupancy: every occupant of a cell names that cell in its Coord, and no object
// occupies two cells. The autoplay report counts the violations.
class WorldInvariants {
 public:
  // Adds the violations found now; returns how many.
  int Check(const World& world);

  int Violations() const { return violations_; }
  const std::string& FirstViolation() const { return first_; }

 private:
  void Report(const std::string& text);

  int violations_ = 0;
  std::string first_;
  std::vector<const WorldObject*> seen_;
};

}  // namespace quarn
