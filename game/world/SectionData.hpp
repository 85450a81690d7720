#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vec.hpp"
#include "game/world/Coord.hpp"
#include "game/world/Cube.hpp"

namespace quarn {

// One section record of the catalogue: the grid, every tile in it and the section-wide settings.
struct SectionData {
  int32_t BuildIndex = -1;  // assigned when the catalogue is numbered
  std::string Name;
  int32_t Rows = 0;
  int32_t Columns = 0;
  int32_t Width = 0;
  float Weight = 1;
  float ComputedWeight = 0;  // scratch value of the section chooser
  std::vector<std::string> Tags;
  bool Flippable = false;
  bool ShowGizmos = false;
  bool IsTransition = false;
  bool IsLoadingSection = false;
  eng::Vec3 StartPosition{0, 0, 0};
  std::string Background = "Background";
  eng::Vec3 CameraTarget{0, 0, 0};
  eng::Vec3 Frame{0, 0, 0};
  eng::Vec3 FrameScale{1, 1, 1};
  eng::Vec3 CameraTargetBoxColliderSize{0, 0, 0};
  eng::Vec3 FrameBoxColliderSize{0, 0, 0};
  bool HasSectionRandomizerScript = false;
  bool RandomizeFirst = false;
  bool RandomizeMid = false;
  bool RandomizeLast = true;
  bool AllowLastUnbreakables = true;
  bool FillLast = false;
  bool HasRandomizeEnemiesScript = false;
  std::vector<std::string> Enemies;  // enemy template names
  std::vector<quarn::Coord> Positions;
  int32_t Count = 0;
  std::vector<quarn::Cube> Cubes;

  bool HasTag(std::string_view tag) const;
  // Built from a scene of the same name instead of from the record alone.
  bool IsSceneBased() const { return Name == "Start" || Name == "End" || Name == "Tutorial"; }
  bool IsLoadingName() const { return Name.find("Loading") != std::string::npos; }
  bool IsTransitionName() const { return Name.find("Transition") != std::string::npos; }
};

}  // namespace quarn
