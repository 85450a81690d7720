/*
 * Builds a font on a key's first request; one that failed to open is kept too, not retried.
 */
#include "engine/text/FontLibrary.hpp"

namespace eng {

Font& FontLibrary::Get(const std::string& path, int pixelSize) {
  auto& slot = fonts_[{path, pixelSize}];
  if (!slot) slot = std::make_unique<Font>(path, pixelSize);
  return *slot;
}

}  // namespace eng
