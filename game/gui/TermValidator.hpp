#pragma once
#include <string>
#include <vector>

#include "game/world/SectionCompiler.hpp"

namespace eng {
class AssetDb;
}

namespace quarn {

// Checks the texts of the content: every term a screen or the code uses exists in every language,
// every language has every English term, and no translation carries a placeholder that English (and
// so the code that fills it) does not have, nor drops one.
class TermValidator {
 public:
  TermValidator(eng::AssetDb& assets, std::vector<ContentIssue>& issues) : assets_(assets), issues_(issues) {}

  void Run();

  // Terms the code composes from content: scale words, items, characters, the fixed terms.
  std::vector<std::string> ComposedTerms();
  // LocalizedKey of every text source in the GUI screens.
  std::vector<std::string> ScreenTerms();

 private:
  void Add(const std::string& file, const std::string& text) { issues_.push_back({file, -1, -1, text}); }

  eng::AssetDb& assets_;
  std::vector<ContentIssue>& issues_;
};

}  // namespace quarn
