#pragma once
// The save document of a `quarn --save-dir` folder, written before a run and read after it.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace quarn::test {

// A folder whose "prefs.json" holds a save document with these members (all text, as the store writes).
inline void PrepareSaveFolder(const std::string& folder, const nlohmann::json& members) {
  std::filesystem::create_directories(folder);
  std::string doc;
  for (auto it = members.begin(); it != members.end(); ++it)
    doc += std::string(doc.empty() ? "{" : ", ") + "\"" + it.key() + "\":\"" + it->get<std::string>() + "\"";
  std::ofstream(folder + "/prefs.json") << nlohmann::json{{"savegame", doc + "}"}}.dump();
}

inline nlohmann::json ReadPrefs(const std::string& folder) {
  std::ifstream in(folder + "/prefs.json");
  auto prefs = nlohmann::json::parse(in, nullptr, false);
  return prefs.is_object() ? prefs : nlohmann::json::object();
}

// A member of the folder's save document, "" when absent.
inline std::string SaveMember(const std::string& folder, const std::string& key) {
  nlohmann::json prefs = ReadPrefs(folder);
  if (!prefs.contains("savegame")) return "";
  auto doc = nlohmann::json::parse(prefs["savegame"].get<std::string>(), nullptr, false);
  return doc.is_object() && doc.contains(key) ? doc[key].get<std::string>() : "";
}

}  // namespace quarn::test
