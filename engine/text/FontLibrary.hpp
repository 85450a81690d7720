#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/text/Font.hpp"

namespace eng {

// Fonts by file and pixel size, opened on first use and kept for the library's life.
class FontLibrary {
 public:
  explicit FontLibrary(std::string defaultPath = Font::DefaultPath) : defaultPath_(std::move(defaultPath)) {}

  Font& Get(const std::string& path, int pixelSize);
  Font& GetDefault(int pixelSize) { return Get(defaultPath_, pixelSize); }
  const std::string& DefaultPath() const { return defaultPath_; }

 private:
  std::string defaultPath_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace eng
