#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// A multicast event. Raising runs over a snapshot, so handlers may subscribe or unsubscribe (themselves
// or others) while it is being raised; an unsubscribed handler is not called later in the same raise.
template <class... A>
class Event {
 public:
  using Handler = std::function<void(A...)>;

  // A released entry is reused, so listeners that come and go (objects enabled and disabled as the
  // screen scrolls) do not touch the heap once as many have listened at once as ever before.
  int Subscribe(Handler h) {
    int token = nextToken_++;
    std::unique_ptr<Entry> e;
    if (!spare_.empty()) {
      e = std::move(spare_.back());
      spare_.pop_back();
      e->token = token;
      e->handler = std::move(h);
    } else {
      e = std::make_unique<Entry>(Entry{token, std::move(h)});
    }
    handlers_.push_back(std::move(e));
    return token;
  }
  // Room for this many listeners at once, made now: subscribing and unsubscribing up to that many
  // never touches the heap (for listeners that come and go in the fixed step).
  void Reserve(size_t count) {
    handlers_.reserve(count);
    spare_.reserve(count);
    while (handlers_.size() + spare_.size() < count)
      spare_.push_back(std::make_unique<Entry>(Entry{0, nullptr}));
  }
  void Unsubscribe(int token) {
    for (auto& e : handlers_)
      if (e->token == token) e->token = 0;
    dirty_ = true;
    if (raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : handlers_) e->token = 0;
    dirty_ = true;
    if (raising_ == 0) Compact();
  }
  // Entries are heap nodes that never move, so a handler runs in place (no copy, no allocation) even
  // when it subscribes others and the list grows under it.
  void Raise(A... args) {
    ++raising_;
    size_t n = handlers_.size();  // handlers added during the raise wait for the next one
    for (size_t i = 0; i < n; ++i) {
      Entry* e = handlers_[i].get();
      if (e->token != 0) e->handler(args...);
    }
    if (--raising_ == 0 && dirty_) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : handlers_) n += e->token != 0;
    return n;
  }

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  void Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < handlers_.size(); ++i) {
      if (handlers_[i]->token != 0) {
        if (kept != i) handlers_[kept] = std::move(handlers_[i]);
        ++kept;
        continue;
      }
      handlers_[i]->handler = nullptr;  // drop what the handler captured
      spare_.push_back(std::move(handlers_[i]));
    }
    handlers_.resize(kept);
    dirty_ = false;
  }
  std::vector<std::unique_ptr<Entry>> handlers_;
  std::vector<std::unique_ptr<Entry>> spare_;
  int nextToken_ = 1;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace eng
