#pragma once
#include <algorithm>
#include <vector>

namespace eng {
class Engine;
}

namespace quarn {

class LightCircle;

// The engine's enabled lights, in the order they were switched on; the light map draws them.
class LightList {
 public:
  explicit LightList(eng::Engine&) { lights_.reserve(512); }
  void Add(LightCircle* light) { lights_.push_back(light); }
  void Remove(LightCircle* light) {
    auto it = std::find(lights_.begin(), lights_.end(), light);
    if (it != lights_.end()) lights_.erase(it);
  }
  const std::vector<LightCircle*>& Lights() const { return lights_; }

 private:
  std::vector<LightCircle*> lights_;
};

}  // namespace quarn
