#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/TypeInfo.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/TextStyle.hpp"

namespace eng {

// The engine's fonts. Content names them: each set of the "LocalizationLanguages" resource becomes a
// font "LocalFont " + the set's `Name` (by default its languages joined by blanks) whose faces are the set's
// `FontPath` and then the resource's `FallbackFont`, tried in that order for every character. Font files are
// found below the content folder or, by file name, in the standard font folders. A file that is missing is an
// error naming it; the font then keeps its other faces, or measures with fixed advances when it has none.
class FontRegistry {
 public:
  static constexpr FontId Default = 0;  // the first language set's font once one is loaded

  // Folders searched in order for a font file.
  explicit FontRegistry(std::vector<std::string> searchFolders);
  ~FontRegistry();
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // The content folder, then the user's and the system's font folders (XDG data folders + "/fonts").
  static std::vector<std::string> StandardFolders(const std::string& contentRoot);

  // Defines one font per language set; false (with the problem logged) when the document is malformed.
  bool LoadLanguages(const Json& doc);
  // A font whose faces are the given files, first found first; an existing name is redefined.
  FontId Define(const std::string& name, const std::vector<std::string>& files);

  // The font of that name, or Default when there is none.
  FontId Find(std::string_view name) const;
  // The font of the language set listing that language, or Default.
  FontId ForLanguage(std::string_view language) const;
  const std::string& Name(FontId font) const;
  bool Knows(std::string_view name) const;

  // Faces in the font's chain that were found.
  int FaceCount(FontId font) const;
  // Face `index` of the chain at a pixel size, opened on first use; null past the chain's end.
  Font* Face(FontId font, int index, int pixelSize);

  // Where a font file is: the path below a search folder, else the first file of that name below one;
  // empty when none has it or the name leaves its folder ("..", absolute).
  std::string Resolve(const std::string& fontPath) const;

 private:
  struct Entry {
    std::string name;
    std::vector<int> files;  // into paths_
  };

  Entry& Slot(FontId font);
  FT_Library Library();

  std::vector<std::string> folders_;
  std::vector<Entry> fonts_;
  std::vector<std::pair<std::string, FontId>> languages_;
  std::vector<std::string> paths_;                              // resolved font files
  std::map<std::pair<int, int>, std::unique_ptr<Font>> faces_;  // by path and pixel size
  FT_Library library_ = nullptr;
  bool libraryFailed_ = false;
};

}  // namespace eng
