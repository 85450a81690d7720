#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A multicast event. Raising runs over a snapshot, so handlers may subscribe or unsubscribe (themselves
// or others) while it is being raised; an unsubscribed handler is not called later in the same raise.
template <class... A>
class Event {
 public:
  using Handler = std::function<void(A...)>;

  int Subscribe(Handler h) {
    int token = nextToken_++;
    handlers_.push_back({token, std::move(h)});
    return token;
  }
  void Unsubscribe(int token) {
    for (auto& e : handlers_)
      if (e.token == token) e.token = 0;
    dirty_ = true;
    if (raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : handlers_) e.token = 0;
    dirty_ = true;
    if (raising_ == 0) Compact();
  }
  void Raise(A... args) {
    ++raising_;
    size_t n = handlers_.size();  // handlers added during the raise wait for the next one
    for (size_t i = 0; i < n; ++i) {
      if (handlers_[i].token == 0) continue;
      Handler h = handlers_[i].handler;  // a copy: the vector may grow while it runs
      h(args...);
    }
    if (--raising_ == 0 && dirty_) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : handlers_) n += e.token != 0;
    return n;
  }

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
    dirty_ = false;
  }
  std::vector<Entry> handlers_;
  int nextToken_ = 1;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
