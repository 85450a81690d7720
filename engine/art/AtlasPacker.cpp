/*
 * Places rectangles on the first page and shelf with room, opening a new shelf and then a new page
 * when none has. Add tries the pages in order and leaves the shelf work to TryPage, which changes
 * a page only when it succeeds.
 */
#include "engine/art/AtlasPacker.hpp"

#include <cstddef>

namespace eng {

bool AtlasPacker::TryPage(Page& page, int width, int height, Place& out) {
  const int w = width + padding_, h = height + padding_;
  for (Shelf& s : page.shelves) {
    if (height <= s.height && s.x + w <= pageSize_) {
      out.x = s.x;
      out.y = s.y;
      s.x += w;
      return true;
    }
  }
  if (page.top + h > pageSize_ || padding_ + w > pageSize_) return false;
  Shelf s{page.top, height, padding_ + w};
  out.x = padding_;
  out.y = page.top;
  page.top += h;
  page.shelves.push_back(s);
  return true;
}

bool AtlasPacker::Add(int width, int height, Place& out) {
  // Padding counts on both sides here, so the final TryPage on a fresh page cannot fail.
  if (width <= 0 || height <= 0 || width + 2 * padding_ > pageSize_ || height + 2 * padding_ > pageSize_)
    return false;
  for (int i = 0; i < int(pages_.size()); ++i)
    if (TryPage(pages_[std::size_t(i)], width, height, out)) {
      out.page = i;
      return true;
    }
  Page& page = pages_.emplace_back();
  page.top = padding_;
  out.page = int(pages_.size()) - 1;
  return TryPage(page, width, height, out);
}

}  // namespace eng
