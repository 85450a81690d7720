#pragma once
#include <string_view>
#include <vector>

#include "game/world/SectionData.hpp"

namespace quarn {

// One of the two catalogue lists ("TransitionDataList", "SectionDataList").
struct SectionDataList {
  std::vector<SectionData> Sections;

  // The first record with this name, or null.
  const SectionData* Find(std::string_view name) const {
    for (const SectionData& s : Sections)
      if (s.Name == name) return &s;
    return nullptr;
  }
};

}  // namespace quarn
