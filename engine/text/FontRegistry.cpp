/*
 * Turns font names and languages into ids, and ids into opened faces. Loading language sets passes
 * each set's file list to Define, which resolves the files and stores them as indices into one
 * list of paths; Face opens a path at a pixel size when it is first asked for. Ids are positions
 * in a list that grows but never shrinks, and slot 0 answers for unknown names, languages and ids.
 * FreeType starts with the first face, and its handle has to outlive the faces.
 */
#include "engine/text/FontRegistry.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace fs = std::filesystem;

namespace {
bool IsFile(const fs::path& p) {
  // The error_code overload makes a missing or unreadable path read as false instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::string FindByName(const std::string& folder, const fs::path& fileName) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {};
  // An error while opening or advancing the iterator ends the search of this folder, and Resolve
  // goes on to the next. Where several files below it share the name, the first one visited wins,
  // in an order the standard leaves open.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec))
    if (it->path().filename() == fileName && IsFile(it->path())) return it->path().string();
  return {};
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

FontRegistry::FontRegistry(std::vector<std::string> searchFolders) : folders_(std::move(searchFolders)) {
  fonts_.push_back({"Default", {}});
}

FontRegistry::~FontRegistry() {
  faces_.clear();  // the faces belong to the library
  if (library_) FT_Done_FreeType(library_);
}

std::vector<std::string> FontRegistry::StandardFolders(const std::string& contentRoot) {
  std::vector<std::string> out;
  if (!contentRoot.empty()) out.push_back(contentRoot);
  const std::string home = Env("HOME");
  std::string dataHome = Env("XDG_DATA_HOME");
  if (dataHome.empty() && !home.empty()) dataHome = home + "/.local/share";
  if (!dataHome.empty()) out.push_back(dataHome + "/fonts");
  if (!home.empty()) out.push_back(home + "/.fonts");
  std::string dataDirs = Env("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";  // the XDG default
  // Splits at colons and skips empty parts. "/a::/b" gives "/a/fonts" from 0 to 2, nothing at 3,
  // then "/b/fonts" from 4 to 6; start becomes 7, past the size of 6, and the loop ends.
  for (size_t start = 0; start <= dataDirs.size();) {
    const size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
    if (end > start) out.push_back(dataDirs.substr(start, end - start) + "/fonts");
    start = end + 1;
  }
  return out;
}

std::string FontRegistry::Resolve(const std::string& fontPath) const {
  const fs::path rel(fontPath);
  if (fontPath.empty() || rel.is_absolute()) return {};
  for (const fs::path& part : rel)
    if (part == "..") return {};
  // The full relative path is tried in every folder before any search by bare file name, so an
  // exact match in a later folder beats a namesake in an earlier one.
  for (const std::string& folder : folders_)
    if (IsFile(fs::path(folder) / rel)) return (fs::path(folder) / rel).string();
  for (const std::string& folder : folders_)
    if (std::string found = FindByName(folder, rel.filename()); !found.empty()) return found;
  return {};
}

FontId FontRegistry::Define(const std::string& name, const std::vector<std::string>& files) {
  Entry entry{name, {}};
  for (const std::string& file : files) {
    std::string path = Resolve(file);
    if (path.empty()) {
      Log::Error("Font file not found: " + file + " (font '" + name + "')");
      continue;
    }
    // A path keeps one index however many fonts name it, which lets Face share the opened font
    // between them. For a new path the distance to the end is the index that the push below gives
    // it.
    const auto known = std::find(paths_.begin(), paths_.end(), path);
    entry.files.push_back(int(known - paths_.begin()));
    if (known == paths_.end()) paths_.push_back(std::move(path));
  }
  if (entry.files.empty())
    Log::Error("Font '" + name + "' has no font file; text uses fixed-advance metrics");
  // Slot 0 is passed over because its files come from LoadLanguages. Redefining in place keeps the
  // ids already handed out pointing at the same name.
  for (size_t i = 1; i < fonts_.size(); ++i)
    if (fonts_[i].name == name) {
      fonts_[i] = std::move(entry);
      return FontId(i);
    }
  fonts_.push_back(std::move(entry));
  return FontId(fonts_.size() - 1);
}

bool FontRegistry::LoadLanguages(const Json& doc) {
  const auto sets = doc.find("LanguageSets");
  if (!doc.is_object() || sets == doc.end() || !sets->is_array()) {
    Log::Error("LocalizationLanguages has no LanguageSets list");
    return false;
  }
  languages_.clear();  // a reload replaces the sets
  std::vector<std::string> fallback;
  if (auto f = doc.find("FallbackFont"); f != doc.end() && f->is_string() && !f->get<std::string>().empty())
    fallback.push_back(f->get<std::string>());
  bool ok = true, first = true;
  for (const Json& set : *sets) {
    const auto langs = set.find("Languages");
    const auto path = set.find("FontPath");
    if (!set.is_object() || langs == set.end() || !langs->is_array() || path == set.end() ||
        !path->is_string()) {
      Log::Error("LocalizationLanguages has a language set without Languages or FontPath");
      ok = false;
      continue;
    }
    // "LocalFont " and the set's name, which defaults to its languages joined by blanks.
    std::string name = "LocalFont";
    if (auto n = set.find("Name"); n != set.end() && n->is_string() && !n->get<std::string>().empty())
      name += " " + n->get<std::string>();
    else
      for (const Json& l : *langs)
        if (l.is_string()) name += " " + l.get<std::string>();
    std::vector<std::string> files{path->get<std::string>()};
    files.insert(files.end(), fallback.begin(), fallback.end());
    const FontId id = Define(name, files);
    for (const Json& l : *langs)
      if (l.is_string()) languages_.emplace_back(l.get<std::string>(), id);
    // Read back through the id after Define, which may have moved the entries by growing the list.
    // Only the files are copied, so slot 0 keeps its name, and a set skipped as malformed does not
    // count as the first.
    if (first) fonts_[Default].files = fonts_[size_t(id)].files;
    first = false;
  }
  return ok;
}

FontId FontRegistry::Find(std::string_view name) const {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].name == name) return FontId(i);
  return Default;
}

bool FontRegistry::Knows(std::string_view name) const {
  for (const Entry& e : fonts_)
    if (e.name == name) return true;
  return false;
}

FontId FontRegistry::ForLanguage(std::string_view language) const {
  // Pairs are kept in document order, so the first set listing a language wins.
  for (const auto& [lang, id] : languages_)
    if (lang == language) return id;
  return Default;
}

const std::string& FontRegistry::Name(FontId font) const {
  return font >= 0 && size_t(font) < fonts_.size() ? fonts_[size_t(font)].name : fonts_[Default].name;
}

FontRegistry::Entry& FontRegistry::Slot(FontId font) {
  return font >= 0 && size_t(font) < fonts_.size() ? fonts_[size_t(font)] : fonts_[Default];
}

int FontRegistry::FaceCount(FontId font) const {
  return int(
      (font >= 0 && size_t(font) < fonts_.size() ? fonts_[size_t(font)] : fonts_[Default]).files.size());
}

FT_Library FontRegistry::Library() {
  // A failed start is remembered, so it is tried and logged once.
  if (!library_ && !libraryFailed_ && FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    libraryFailed_ = true;
    Log::Error("Font library could not start; text uses fixed-advance metrics");
  }
  return library_;
}

Font* FontRegistry::Face(FontId font, int index, int pixelSize) {
  const Entry& entry = Slot(font);
  if (index < 0 || size_t(index) >= entry.files.size()) return nullptr;
  const int path = entry.files[size_t(index)];
  auto& slot = faces_[{path, pixelSize}];
  if (!slot) {
    const std::string& file = paths_[size_t(path)];
    // The map entry already exists here, so serials start at 1. None repeats because faces are
    // erased only in the destructor, and the glyph atlas relies on that for its keys.
    slot = std::make_unique<Font>(Library(), file, pixelSize, uint32_t(faces_.size()));
    if (!slot->Loaded() && library_) Log::Error("Font could not be opened: " + file);
  }
  return slot.get();
}

}  // namespace eng
