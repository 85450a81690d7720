#pragma once
#include <string>

#include "engine/object/Component.hpp"

namespace eng {
class DateTime;
}

namespace quarn {

// Takes a picture of the game on request (a developer control): the next frame's picture is written
// to "Screenshot Y-M-D H.M.S.png" of local time in the working directory.
class StickerCamera : public eng::ComponentOf<StickerCamera> {
 public:
  std::string filename;  // editor data

  // The file name for a picture taken at `now`.
  static std::string FileName(const eng::DateTime& now);
  void TakeScreenshot();
  static void Describe(eng::TypeBuilder<StickerCamera>& t);
};

}  // namespace quarn
