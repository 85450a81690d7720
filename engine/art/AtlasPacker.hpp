#pragma once
#include <vector>

namespace eng {

// Shelf packing of rectangles into square pages: each page is filled with rows ("shelves") as high
// as their first, tallest rectangle; feed rectangles tallest first for tight pages. Every rectangle
// keeps `padding` clear texels to its right and below (and the pages keep them on their left and top),
// so filtering never blends neighbours.
class AtlasPacker {
 public:
  struct Place {
    int page = 0, x = 0, y = 0;
  };

  AtlasPacker(int pageSize, int padding) : pageSize_(pageSize), padding_(padding) {}

  // False when the rectangle cannot fit even an empty page.
  bool Add(int width, int height, Place& out);
  int PageCount() const { return int(pages_.size()); }
  int PageSize() const { return pageSize_; }

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int top = 0;  // where the next shelf starts
  };
  bool TryPage(Page& page, int width, int height, Place& out);

  int pageSize_;
  int padding_;
  std::vector<Page> pages_;
};

}  // namespace eng
