#include "engine/physics/TriggerContacts.hpp"

#include <algorithm>
#include <exception>

#include "engine/loop/Engine.hpp"
#include "engine/physics/Collider.hpp"

namespace eng {
namespace {
constexpr size_t kReservedPairs = 512;

// Trigger messages go to every live component of the collider's object, disabled ones included, so a
// component can switch itself on from a contact.
void SendTo(Collider& self, Collider& other, bool enter, Engine& engine) {
  const auto& components = self.Owner().Components();
  size_t n = components.size();  // components added by a handler wait for the next contact
  for (size_t i = 0; i < n; ++i) {
    Component* c = components[i].get();
    if (c->Dead() || !c->Initialised()) continue;
    try {
      if (enter)
        c->OnTriggerEnter(other);
      else
        c->OnTriggerExit(other);
    } catch (const std::exception& e) {
      engine.ReportUnhandled(e.what(), c);
    } catch (...) {
      engine.ReportUnhandled("unknown exception", c);
    }
  }
}
}  // namespace

TriggerContacts::TriggerContacts() {
  previous_.reserve(kReservedPairs);
  current_.reserve(kReservedPairs);
  contacts_.reserve(kReservedPairs * 2);
}

uint64_t TriggerContacts::KeyOf(const Collider& a, const Collider& b) {
  uint64_t x = a.InstanceId(), y = b.InstanceId();
  return x < y ? (x << 32 | y) : (y << 32 | x);
}

void TriggerContacts::AddTouching(Collider& trigger, Collider& mover) {
  current_.push_back({KeyOf(trigger, mover), &trigger, &mover});
}

void TriggerContacts::EndStep(Engine& engine) {
  auto byKey = [](const Pair& a, const Pair& b) { return a.key < b.key; };
  std::sort(current_.begin(), current_.end(), byKey);
  // Two triggers that are both movers are found twice.
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                 current_.end());
  contacts_.clear();
  // Exits first, then enters; each list in key order.
  for (bool enter : {false, true}) {
    const std::vector<Pair>& from = enter ? current_ : previous_;
    const std::vector<Pair>& against = enter ? previous_ : current_;
    size_t j = 0;
    for (const Pair& p : from) {
      while (j < against.size() && against[j].key < p.key) ++j;
      if (j == against.size() || against[j].key != p.key) contacts_.push_back({p, enter});
    }
  }
  previous_.swap(current_);
  for (const Contact& c : contacts_) Deliver(c, engine);
}

void TriggerContacts::Deliver(const Contact& contact, Engine& engine) {
  Collider& trigger = *contact.pair.trigger;
  Collider& mover = *contact.pair.mover;
  // A handler earlier in this step may have switched one of the two off: that pair is gone, unannounced.
  if (!trigger.Registered() || !mover.Registered()) return;
  SendTo(trigger, mover, contact.enter, engine);
  SendTo(mover, trigger, contact.enter, engine);
}

void TriggerContacts::Forget(const Collider& collider) {
  auto involves = [&](const Pair& p) { return p.trigger == &collider || p.mover == &collider; };
  std::erase_if(previous_, involves);
}

bool TriggerContacts::Contains(const Collider& a, const Collider& b) const {
  uint64_t key = KeyOf(a, b);
  return std::any_of(previous_.begin(), previous_.end(), [&](const Pair& p) { return p.key == key; });
}

}  // namespace eng
