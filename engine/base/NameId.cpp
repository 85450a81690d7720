/*
 * Interns names in one process-wide table, so equal texts share a number and compare as integers.
 * The constructor finds or appends a text and Str reads it back, both under the table's mutex.
 */
#include "engine/base/NameId.hpp"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace eng {
namespace {

struct NameTable {
  std::mutex mutex;
  std::deque<std::string> names{std::string()};  // deque: references stay valid as it grows
  std::unordered_map<std::string_view, uint32_t> ids;
};

NameTable& Table() {
  static NameTable table;
  return table;
}

}  // namespace

NameId::NameId(std::string_view text) {
  if (text.empty()) return;
  auto& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.ids.find(text);
  if (it != t.ids.end()) {
    id_ = it->second;
    return;
  }
  id_ = static_cast<uint32_t>(t.names.size());
  t.names.emplace_back(text);
  // The key views the stored copy, since the caller's text may not outlive this call.
  t.ids.emplace(std::string_view(t.names.back()), id_);
}

const std::string& NameId::Str() const {
  auto& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.names[id_];
}

}  // namespace eng
