#pragma once
#include <string>

namespace eng {

class Engine;

// The link the application was opened with: the platform's launch URL at start, replaced when a later
// link is handed to the running application (which then also gains focus). Kept per engine.
class LaunchLink {
 public:
  explicit LaunchLink(Engine& engine);
  static LaunchLink& Of(Engine& engine);

  const std::string& Url() const { return url_; }
  void Set(std::string url) { url_ = std::move(url); }

 private:
  std::string url_;
};

}  // namespace eng
