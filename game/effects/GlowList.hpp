#pragma once
#include <algorithm>
#include <vector>

namespace eng {
class Engine;
}

namespace quarn {

class RenderOnLights;

// The engine's objects that also glow in the light map, in the order they joined.
class GlowList {
 public:
  explicit GlowList(eng::Engine&) { glows_.reserve(256); }
  void Add(RenderOnLights* glow) {
    if (std::find(glows_.begin(), glows_.end(), glow) == glows_.end()) glows_.push_back(glow);
  }
  void Remove(RenderOnLights* glow) {
    auto it = std::find(glows_.begin(), glows_.end(), glow);
    if (it != glows_.end()) glows_.erase(it);
  }
  const std::vector<RenderOnLights*>& Glows() const { return glows_; }

 private:
  std::vector<RenderOnLights*> glows_;
};

}  // namespace quarn
