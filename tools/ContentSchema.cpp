// Prints what the content conversion script needs to know of the game's types, as JSON:
//   quarn_content_schema CONTENT_DIR
// "fields":      {Type: {Field: {"flags": bool, "names": [[name, value], ...]}}}, the enum fields of the
//                component types the content uses;
// "nested":      {Type: {Field: {Member: {...}}}}, enum members of struct fields;
// "layers":      {index: name}, the engine's named layers;
// "templateIds": {path: id}, the ids derived at load.
// The names come from the enums' own tables, so the script never keeps a copy of them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/GameTypes.hpp"
#include "game/world/BackgroundFeature.hpp"

namespace {

namespace fs = std::filesystem;
using eng::Json;

Json Describe(const eng::EnumTable& table) {
  Json names = Json::array();
  for (auto& [name, value] : table.names) names.push_back(Json::array({name, value}));
  return Json{{"flags", table.flags}, {"names", names}};
}

// Every component type named in the object trees below root.
void CollectTypes(const Json& j, std::set<std::string>& types) {
  if (j.is_object()) {
    if (auto c = j.find("components"); c != j.end() && c->is_array())
      for (const Json& comp : *c)
        if (comp.is_object() && comp.contains("type") && comp.at("type").is_string())
          types.insert(comp.at("type").get<std::string>());
    for (auto& [key, value] : j.items()) CollectTypes(value, types);
  } else if (j.is_array()) {
    for (const Json& v : j) CollectTypes(v, types);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quarn_content_schema CONTENT_DIR\n");
    return 2;
  }
  const std::string root = argv[1];
  eng::Log::SetEcho(false);
  eng::EngineConfig cfg;
  cfg.contentDir = root;
  cfg.backend = eng::BackendKind::Headless;
  eng::Engine engine(cfg);
  quarn::RegisterGameTypes(engine);

  std::set<std::string> types;
  Json ids = Json::object();
  std::error_code ec;
  for (auto& entry : fs::recursive_directory_iterator(root, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string rel = fs::relative(entry.path(), root, ec).generic_string();
    std::ifstream in(entry.path());
    const Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded()) continue;
    CollectTypes(j, types);
    if (rel.rfind("templates/", 0) == 0 || rel.rfind("items/", 0) == 0)
      ids[rel] = engine.Assets().TemplateIdOf(rel);
  }
  Json fields = Json::object();
  for (const std::string& name : types)
    if (const eng::TypeInfo* type = engine.FindType(name))
      type->ForEachField([&](const eng::FieldInfo& f) {
        if (f.enums && !(f.flags & eng::kFieldRuntime)) fields[name][f.name] = Describe(*f.enums);
      });
  // Struct fields read by their own traits: their enum members are listed here.
  Json nested = Json::object();
  nested["Background"]["Features"]["AlignmentType"] = Describe(eng::EnumTableOf<quarn::AlignmentType>());
  Json layers = Json::object();
  for (int i = 0; i < 32; ++i)
    if (!engine.LayerName(i).empty()) layers[std::to_string(i)] = engine.LayerName(i);
  const Json schema{{"fields", fields}, {"nested", nested}, {"layers", layers}, {"templateIds", ids}};
  std::printf("%s\n", schema.dump(1).c_str());
  return 0;
}
