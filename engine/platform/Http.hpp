#pragma once
#include <memory>
#include <string>

#include "engine/platform/HttpClient.hpp"
#include "engine/scene/AsyncOp.hpp"

namespace eng {

// An awaitable GET: done once the answer (or the error) arrived on the main thread.
class HttpOp : public AsyncOp {
 public:
  HttpOp() : result_(std::make_shared<HttpResult>()) {}
  const HttpResult& Result() const { return *result_; }
  std::shared_ptr<HttpResult> ResultSlot() const { return result_; }

 private:
  std::shared_ptr<HttpResult> result_;
};

struct Http {
  // Through the current engine's client; the answer lands through the engine's main-thread queue.
  static HttpOp Get(const std::string& url);
  static HttpOp Get(HttpRequest request);
};

}  // namespace eng
