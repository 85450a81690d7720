#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"
#include "fuzz/FuzzInput.hpp"
#include "game/GameTypes.hpp"

namespace {

// A content folder of its own, filled anew for every input.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarn-fuzz-templates-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

size_t Depth(const eng::SceneObject& o, size_t depth = 0) {
  size_t deepest = depth;
  for (const eng::SceneObject* child : o.Children()) deepest = std::max(deepest, Depth(*child, depth + 1));
  return deepest;
}

}  // namespace

// The input is an object of template files by name ({"A": tree, "B": tree, ...}), written as
// templates/<name>.json; templates may name each other ("templates/B.json"), themselves, in cycles and
// nested without end. Loading the first one must never crash or recurse without bound, and what comes
// out is never deeper than the loader allows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::optional<eng::Json> j = fuzz::JsonInput(data, size);
  if (!j || !j->is_object() || j->empty() || j->size() > 8) return 0;
  std::error_code ec;
  std::filesystem::remove_all(Folder() / "templates", ec);
  std::filesystem::create_directories(Folder() / "templates", ec);
  for (const auto& [name, tree] : j->items()) {
    if (name.empty() || name.size() > 16 || name.find_first_of("/\\.") != std::string::npos) return 0;
    std::ofstream(Folder() / "templates" / (name + ".json")) << tree.dump();
  }
  eng::EngineConfig cfg;
  cfg.contentDir = Folder().string();
  eng::Engine engine(cfg);
  quarn::RegisterGameTypes(engine);
  const std::string first = "templates/" + j->begin().key() + ".json";
  if (eng::SceneObject* root = engine.Assets().Template(first))
    if (Depth(*root) > size_t(eng::ObjectTreeLoader::MaxDepth) + 1) std::abort();
  return 0;
}
