#include "engine/platform/MemoryPrefs.hpp"

namespace eng {

bool MemoryPrefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

// A key holding the other kind reads as absent, as on the platform stores.
std::string MemoryPrefs::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(fallback);
  return std::get<std::string>(it->second);
}

int MemoryPrefs::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
  return std::get<int>(it->second);
}

// Writing replaces the old value whatever its kind: after SetInt("a", 1) and SetString("a", "x"),
// GetInt("a", 5) returns 5, while HasKey("a") stays true throughout.
void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void MemoryPrefs::SetInt(std::string_view key, int value) {
  // Changing a number already kept allocates nothing (counters are set during play).
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = value;
    return;
  }
  values_.emplace(std::string(key), Value(value));
}

void MemoryPrefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPrefs::DeleteAll() {
  values_.clear();
}

}  // namespace eng
