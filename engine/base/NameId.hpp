#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// An interned name: cheap to copy and compare. Ids are stable for the life of the process; nothing
// may depend on their numeric order.
class NameId {
 public:
  NameId() = default;
  NameId(std::string_view text);  // NOLINT: names convert implicitly from text
  NameId(const char* text) : NameId(std::string_view(text)) {}
  NameId(const std::string& text) : NameId(std::string_view(text)) {}

  const std::string& Str() const;
  uint32_t Id() const { return id_; }
  bool Empty() const { return id_ == 0; }

  friend bool operator==(NameId a, NameId b) { return a.id_ == b.id_; }
  friend bool operator!=(NameId a, NameId b) { return a.id_ != b.id_; }

 private:
  uint32_t id_ = 0;  // 0 is the empty name
};

}  // namespace eng
