/*
 * Stands in for a renderer by recording sizes and the command count of the last draw list.
 * Textures and render targets share one run of ids. Destroying one does nothing, so its size can
 * still be asked for and its id is not reused.
 */
#pragma once
#include <vector>

#include "engine/render/IRenderOut.hpp"

namespace eng {

// Keeps textures and targets as sizes and draws nothing; a headless screenshot is made by a
// software SdlRenderer instead.
class NullRenderOut : public IRenderOut {
 public:
  NullRenderOut(int width, int height) : width_(width), height_(height) {}

  TextureId CreateTexture(int width, int height, const uint8_t*) override { return Add(width, height); }
  // The file is not read, so a loaded texture answers 1 by 1 whatever the picture's size.
  TextureId LoadTexture(const std::string&) override { return Add(1, 1); }
  TextureId CreateRenderTarget(int width, int height) override { return Add(width, height); }
  void DestroyTexture(TextureId) override {}
  bool TextureSize(TextureId id, int& width, int& height) const override;

  void Render(const DrawList& list, TextureId) override { lastCommandCount_ = int(list.Commands().size()); }
  void Present() override {}
  bool SaveScreenshot(const std::string&) override { return false; }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  int LastCommandCount() const { return lastCommandCount_; }

 private:
  TextureId Add(int width, int height);

  int width_, height_;
  int lastCommandCount_ = 0;
  std::vector<std::pair<int, int>> sizes_;
};

}  // namespace eng
