#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/text/TextLayouter.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// Draws the text commands of a draw list: each text is laid out by the engine's layouter at its view's
// scale (the same layout a measurement gets), and its glyph quads are copied out of the glyph atlas,
// whose pages live here as textures and go up again only when they change.
class SdlTextDrawer {
 public:
  SdlTextDrawer(SDL_Renderer* renderer, TextLayouter& text);
  ~SdlTextDrawer();
  SdlTextDrawer(const SdlTextDrawer&) = delete;
  SdlTextDrawer& operator=(const SdlTextDrawer&) = delete;

  // `outHeight` is the target's height in pixels (y turns downwards).
  void Draw(const DrawList& list, const DrawCommand& c, int outHeight);

 private:
  SDL_Texture* Page(int page);

  SDL_Renderer* renderer_;
  TextLayouter& text_;
  std::vector<SDL_Texture*> pages_;
  std::vector<uint64_t> revisions_;
  std::vector<uint8_t> upload_;  // white texels carrying the coverage as alpha
};

}  // namespace eng
