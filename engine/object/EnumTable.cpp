/*
 * Converts enum values between integers and the names content uses. A plain enum is one name; a
 * flags enum is an array of names whose bits are combined. Loading reports anything else through
 * the context, listing the allowed names.
 */
#include "engine/object/TypeInfo.hpp"

#include "engine/base/Json.hpp"

namespace eng {

// When two names share a value the first listed wins, so that is the one a plain enum is saved
// under.
const std::string* EnumTable::NameOf(int64_t value) const {
  for (auto& [name, v] : names)
    if (v == value) return &name;
  return nullptr;
}

const int64_t* EnumTable::ValueOf(std::string_view name) const {
  for (auto& [n, v] : names)
    if (n == name) return &v;
  return nullptr;
}

std::string EnumTable::List() const {
  std::string out;
  for (auto& [name, v] : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

namespace {

void Refuse(const EnumTable& table, const Json& j, LoadContext& ctx) {
  const std::string allowed = table.flags ? "a list of names from " + table.List() : "one of " + table.List();
  if (j.is_number())
    ctx.Problem("the bare number " + j.dump() + " cannot stand for a name here; write " + allowed);
  else
    ctx.Problem("unknown name " + j.dump() + "; write " + allowed);
}

}  // namespace

void LoadEnum(const EnumTable& table, int64_t& value, const Json& j, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // A bare integer is stored as well as reported.
    value = j.get<int64_t>();
    Refuse(table, j, ctx);
    return;
  }
  if (!table.flags) {
    const int64_t* v = j.is_string() ? table.ValueOf(j.get<std::string>()) : nullptr;
    if (v)
      value = *v;
    else
      Refuse(table, j, ctx);
    return;
  }
  if (!j.is_array()) {
    Refuse(table, j, ctx);
    return;
  }
  // Bits gather apart from value, so one unknown name leaves the old value whole. With A=1 and
  // B=4, ["A","B"] gives 5; an empty array gives 0.
  int64_t bits = 0;
  for (const Json& name : j) {
    const int64_t* v = name.is_string() ? table.ValueOf(name.get<std::string>()) : nullptr;
    if (!v) {
      Refuse(table, name, ctx);
      return;
    }
    bits |= *v;
  }
  value = bits;
}

void SaveEnum(const EnumTable& table, int64_t value, Json& out) {
  if (!table.flags) {
    const std::string* name = table.NameOf(value);
    out = name ? Json(*name) : Json(value);
    return;
  }
  out = Json::array();
  // A name needs all its bits set: with A=1, B=2, AB=3, value 3 writes all three names and value 1
  // only A. Bits without a name are not written.
  for (auto& [name, bit] : table.names)
    if (bit != 0 && (value & bit) == bit) out.push_back(name);
}

}  // namespace eng
