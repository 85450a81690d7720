/*
 * Draws a text command by copying its laid-out glyph quads from atlas textures, tinted with the
 * text colours. Draw gets the layout first and then asks Page for each quad's texture; Page
 * creates it on first use and uploads the coverage again when the atlas revision differs from the
 * one last uploaded. The textures belong to the SDL renderer, so this object must be destroyed
 * before it.
 */
#include "engine/backend/sdl/SdlTextDrawer.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.hpp"

namespace eng {

namespace {
// The colour of the span holding the byte, with the style's alpha over it; the style's own elsewhere.
Rgba FillColor(Rgba base, std::span<const TextColorSpan> spans, uint32_t byte) {
  // The first span that holds the byte wins, and its end is exclusive. Alphas multiply: a span
  // alpha of 128 under a style alpha of 128 gives 64.
  for (const TextColorSpan& s : spans)
    if (byte >= s.start && byte < s.end) {
      Rgba c = s.color;
      c.a = uint8_t(unsigned(c.a) * base.a / 255);
      return c;
    }
  return base;
}
}  // namespace

SdlTextDrawer::SdlTextDrawer(SDL_Renderer* renderer, TextLayouter& text) : renderer_(renderer), text_(text) {}

SdlTextDrawer::~SdlTextDrawer() {
  for (SDL_Texture* t : pages_)
    if (t) SDL_DestroyTexture(t);
}

SDL_Texture* SdlTextDrawer::Page(int page) {
  const GlyphAtlas& atlas = text_.Atlas();
  if (page < 0 || page >= atlas.PageCount()) return nullptr;
  if (size_t(page) >= pages_.size()) {
    pages_.resize(size_t(page) + 1, nullptr);
    revisions_.resize(size_t(page) + 1, 0);
  }
  // This reference points into pages_, so it may only be taken after the resize above, which can
  // move the elements.
  SDL_Texture*& t = pages_[size_t(page)];
  if (!t) {
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, GlyphAtlas::PageSize,
                          GlyphAtlas::PageSize);
    if (!t) {
      Log::Error("Glyph atlas texture could not be created");
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    revisions_[size_t(page)] = 0;
  }
  if (revisions_[size_t(page)] != atlas.PageRevision(page)) {
    const std::vector<uint8_t>& coverage = atlas.PageCoverage(page);
    upload_.resize(coverage.size() * 4);
    // The colour modulation multiplies the texels, so white ones come out in exactly the text
    // colour and one upload serves every colour.
    for (size_t i = 0; i < coverage.size(); ++i) {
      upload_[i * 4] = upload_[i * 4 + 1] = upload_[i * 4 + 2] = 255;
      upload_[i * 4 + 3] = coverage[i];
    }
    SDL_UpdateTexture(t, nullptr, upload_.data(), GlyphAtlas::PageSize * 4);  // R, G, B, A bytes
    revisions_[size_t(page)] = atlas.PageRevision(page);
  }
  return t;
}

void SdlTextDrawer::Draw(const DrawList& list, const DrawCommand& c, int outHeight) {
  const OrthoView& view = list.Views()[size_t(c.view)];
  const TextStyle& style = list.TextStyleOf(c);
  const TextLayout& layout = text_.Layout(list.TextOf(c), style, view.PixelsPerUnitY());
  const std::span<const TextColorSpan> spans = list.TextSpansOf(c);
  const Vec2 anchor = view.WorldToPixel(c.a);
  // The anchor is rounded once and the quads add whole-pixel offsets, so the spacing between
  // glyphs does not change as the text moves: an anchor x of 10.6 becomes 11, and a quad at 3
  // lands on 14.
  const int ax = int(std::lround(anchor.x)), ay = int(std::lround(float(outHeight) - anchor.y));
  for (const GlyphQuad& q : layout.Quads()) {
    SDL_Texture* page = Page(q.page);
    if (!page) continue;
    const Rgba color = q.outline ? style.outlineColor : FillColor(style.color, spans, q.cluster);
    // With visibleBytes 5, only quads whose cluster is 0 to 4 are drawn, outlines included.
    if (color.a == 0 || q.cluster >= style.visibleBytes) continue;
    SDL_SetTextureColorMod(page, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(page, color.a);
    const SDL_Rect src{q.sourceX, q.sourceY, q.width, q.height};
    const SDL_Rect dst{ax + q.x, ay + q.y, q.width, q.height};
    SDL_RenderCopy(renderer_, page, &src, &dst);
  }
}

}  // namespace eng
