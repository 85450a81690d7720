/*
 * Loads content files below a root folder. Template and BuildSceneFile take parsed JSON from Data,
 * which reads through ReadFile, and build objects with an ObjectTreeLoader whose resolver calls
 * Template again, so one template can pull in others. During that recursion building_ holds the
 * chain of templates under way, and failed_ remembers paths that Data or Template gave up on.
 * Problems are both logged and gathered in problems_.
 */
#include "engine/assets/AssetDb.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/scene/Scenes.hpp"

namespace eng {
namespace fs = std::filesystem;

AssetDb::AssetDb(Engine& engine, std::string contentRoot) : engine_(engine), root_(std::move(contentRoot)) {}

// Caches and remembered failures are keyed by relative path and stay as they are, so a new root
// shows in later file reads.
void AssetDb::SetRoot(std::string root) {
  root_ = std::move(root);
}

std::string AssetDb::FullPath(const std::string& path) const {
  return (fs::path(root_) / path).string();
}

void AssetDb::Report(const std::string& file, const std::string& text) {
  problems_.push_back({file, "", text});
  Log::Error(file + ": " + text);
}

bool AssetDb::Exists(const std::string& path) const {
  std::error_code ec;
  return fs::is_regular_file(FullPath(path), ec);
}

std::optional<std::string> AssetDb::ReadFile(const std::string& path) {
  // Content paths stay inside the content folder.
  fs::path rel(path);
  // Joining an absolute path would discard the root. Any ".." part is refused, even in
  // "a/../b.json", which would end up inside.
  if (rel.is_absolute() || std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; })) {
    Report(path, "content paths must stay inside the content folder");
    return std::nullopt;
  }
  std::error_code ec;
  std::string full = FullPath(path);
  auto size = fs::file_size(full, ec);
  if (ec) {
    Report(path, "missing content file");
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    Report(path, "content file too large");
    return std::nullopt;
  }
  std::ifstream in(full, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (!in.good() && !in.eof()) {
    Report(path, "content file could not be read");
    return std::nullopt;
  }
  return ss.str();
}

std::optional<std::string> AssetDb::Text(const std::string& path) {
  return ReadFile(path);
}

// Documents sit behind unique_ptr, so a returned pointer stays put while nested template loads add
// to the map.
const Json* AssetDb::Data(const std::string& path) {
  auto it = data_.find(path);
  if (it != data_.end()) return it->second.get();
  if (failed_.count(path)) return nullptr;
  auto text = ReadFile(path);
  if (!text) {
    failed_.insert(path);
    return nullptr;
  }
  try {
    auto j = std::make_unique<Json>(Json::parse(*text));
    return data_.emplace(path, std::move(j)).first->second.get();
  } catch (const Json::exception& e) {
    failed_.insert(path);
    Report(path, std::string("invalid JSON: ") + e.what());
    return nullptr;
  }
}

SceneObject& AssetDb::NewTemplateRoot(const std::string& name) {
  return engine_.CreateObjectSilently(name, nullptr, &engine_.GetScenes().TemplateScene());
}

// Stores a plain pointer and replaces an earlier entry of the same name. Template looks here
// before failed_, so registering also makes a name usable that failed before.
void AssetDb::RegisterTemplate(const std::string& name, SceneObject& root) {
  templates_[name] = &root;
}

SceneObject* AssetDb::TemplateByGuid(const std::string& guid) const {
  auto it = guids_.find(guid);
  return it == guids_.end() ? nullptr : it->second;
}

SceneObject* AssetDb::Template(const std::string& pathOrName) {
  auto it = templates_.find(pathOrName);
  if (it != templates_.end()) return it->second->Dead() ? nullptr : it->second;
  if (failed_.count(pathOrName)) return nullptr;
  // A successful EnterTemplate must be matched by the pop_back below, on the failure path too, or
  // later loads would report false cycles.
  if (!EnterTemplate(pathOrName)) return nullptr;
  const Json* j = Data(pathOrName);
  SceneObject* root = nullptr;
  if (j) {
    ObjectTreeLoader loader(engine_, pathOrName, [this](const std::string& p) { return Template(p); });
    root = loader.Build(*j, nullptr, &engine_.GetScenes().TemplateScene());
    for (auto& p : loader.Problems()) problems_.push_back(p);
    loader.LogProblems();
  }
  building_.pop_back();
  if (!root) {
    failed_.insert(pathOrName);
    return nullptr;
  }
  // Entered once the build is over, which is why a cycle has to be caught through building_. A
  // root built with problems in its parts is still kept and returned.
  templates_[pathOrName] = root;
  if (j->contains("templateId") && j->at("templateId").is_string())
    guids_[j->at("templateId").get<std::string>()] = root;
  return root;
}

bool AssetDb::EnterTemplate(const std::string& path) {
  auto again = std::find(building_.begin(), building_.end(), path);
  // A repeat in building_ is a cycle: with A building B and B naming A, the report goes to A with
  // the chain A -> B -> A. Up to 16 templates may be under way at once; a 17th is refused.
  if (again == building_.end() && int(building_.size()) < MaxTemplateNesting) {
    building_.push_back(path);
    return true;
  }
  std::string chain;
  for (auto it = building_.begin(); it != building_.end(); ++it) chain += *it + " -> ";
  chain += path;
  // The outermost template that cannot be finished is the file to mend; it is reported once.
  const std::string& file = again != building_.end() ? *again : building_.front();
  if (again != building_.end())
    Report(file, "templates refer to each other in a cycle: " + chain);
  else
    Report(file, "templates are nested more than " + std::to_string(MaxTemplateNesting) + " deep: " + chain);
  return false;
}

bool AssetDb::BuildSceneFile(const std::string& path, Scene& scene) {
  const Json* j = Data(path);
  if (!j) return false;
  ObjectTreeLoader loader(engine_, path, [this](const std::string& p) { return Template(p); });
  if (j->contains("roots")) {
    const Json& roots = j->at("roots");
    if (!roots.is_array()) {
      Report(path, "\"roots\" must be an array");
      return false;
    }
    // Each Build call has its own context, so "child:" names resolve within that root. Trees
    // already built stay in the scene even when the result is false.
    for (const Json& r : roots) loader.Build(r, nullptr, &scene);
  } else {
    loader.Build(*j, nullptr, &scene);
  }
  for (auto& p : loader.Problems()) problems_.push_back(p);
  loader.LogProblems();
  return loader.Problems().empty();
}

std::vector<std::string> AssetDb::List(const std::string& folder, const std::string& suffix) const {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path base = fs::path(root_) / folder;
  if (!fs::is_directory(base, ec)) return out;
  for (auto& entry : fs::recursive_directory_iterator(base, ec)) {
    if (!entry.is_regular_file()) continue;
    // Paths are made relative to the root, not to `folder`, and use forward slashes, so they can
    // be passed back to Data or Template.
    std::string rel = fs::relative(entry.path(), root_, ec).generic_string();
    if (rel.size() >= suffix.size() && rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(rel);
  }
  std::sort(out.begin(), out.end());  // directory order is not defined
  return out;
}

}  // namespace eng
