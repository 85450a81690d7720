/*
 * Hands out texture ids and answers sizes for them.
 */
#include "engine/backend/headless/NullRenderOut.hpp"

namespace eng {

TextureId NullRenderOut::Add(int width, int height) {
  sizes_.emplace_back(width, height);
  // The id is the index plus one: the first texture gets 1, and 0 stays invalid.
  return TextureId(sizes_.size());
}

bool NullRenderOut::TextureSize(TextureId id, int& width, int& height) const {
  if (id <= 0 || size_t(id) > sizes_.size()) return false;
  width = sizes_[size_t(id) - 1].first;
  height = sizes_[size_t(id) - 1].second;
  return true;
}

}  // namespace eng
