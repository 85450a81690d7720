#pragma once

namespace eng {

// Pixel sizes of a laid-out text at a font's pixel size.
struct TextMetrics {
  int width = 0;       // widest line
  int height = 0;      // first line's height plus one line skip per further line
  int lineHeight = 0;  // the font's line skip
  int lines = 0;
};

enum class TextDirection { LeftToRight, RightToLeft };

}  // namespace eng
