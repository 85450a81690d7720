/*
 * Starts a GET on the current engine's client and returns an operation at once; the completion
 * callback later fills in the result and state they share.
 */
#include "engine/platform/Http.hpp"

#include "engine/loop/Engine.hpp"

namespace eng {

HttpOp Http::Get(const std::string& url) {
  HttpRequest r;
  r.url = url;
  return Get(std::move(r));
}

HttpOp Http::Get(HttpRequest request) {
  HttpOp op;
  auto slot = op.ResultSlot();
  auto state = op.State();
  Engine::Current().Http().Get(std::move(request), [slot, state](HttpResult result) {
    *slot = std::move(result);
    state->failed = !slot->Ok();
    state->progress = 1;
    // Set last, so that code seeing done finds the result and the other flags already filled in.
    state->done = true;
  });
  return op;
}

}  // namespace eng
