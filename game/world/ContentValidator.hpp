#pragma once
#include <string>
#include <vector>

#include "game/world/SectionCompiler.hpp"

namespace eng {
class Engine;
}

namespace quarn {

// Loads the world content from contentDir with the same compiler the game uses and checks every rule of
// the content build for the tower; each problem names its file and, for grid problems, row and column.
// An empty result means the content is sound. The engine must have the game's types registered, because
// every template and scene is built as the game would build it.
std::vector<ContentIssue> ValidateContent(eng::Engine& engine, const std::string& contentDir);

}  // namespace quarn
