#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Collider;
class Engine;

// The set of touching (trigger, mover) pairs, kept from one fixed step to the next. Each step's pairs
// are diffed with the previous step's: new pairs get enter, vanished pairs exit. A pair whose collider
// left the world (disabled, deactivated, destroyed) is forgotten without an exit.
class TriggerContacts {
 public:
  TriggerContacts();

  void BeginStep() { current_.clear(); }
  void AddTouching(Collider& trigger, Collider& mover);
  // Diffs with the previous step and delivers exits, then enters, each in a fixed order.
  void EndStep(Engine& engine);
  void Forget(const Collider& collider);

  size_t Count() const { return previous_.size(); }
  bool Contains(const Collider& a, const Collider& b) const;

 private:
  struct Pair {
    uint64_t key;  // the two instance ids, lower first: one pair however it was found
    Collider* trigger;
    Collider* mover;
  };
  struct Contact {
    Pair pair;
    bool enter;
  };
  static uint64_t KeyOf(const Collider& a, const Collider& b);
  void Deliver(const Contact& contact, Engine& engine);

  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Contact> contacts_;
};

}  // namespace eng
