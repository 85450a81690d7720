#pragma once
#include <cstdint>
#include <string>

namespace eng {

class Engine;

// Base of everything that lives in a scene (objects and components): an instance id from the engine's
// counter and a slot in the engine's reference table, through which weak `Ref`s find it.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  uint32_t InstanceId() const { return instanceId_; }
  // Dead from the moment Destroy is called; the memory goes at the end of the frame.
  bool Dead() const { return dead_; }
  virtual std::string TypeName() const = 0;
  virtual std::string ToString() const = 0;

  uint32_t RefSlot() const { return refSlot_; }
  uint32_t RefGeneration() const { return refGen_; }

 private:
  friend class Engine;
  friend class World;
  uint32_t instanceId_ = 0;
  uint32_t refSlot_ = 0;
  uint32_t refGen_ = 0;

 protected:
  bool dead_ = false;
};

}  // namespace eng
