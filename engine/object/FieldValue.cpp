/*
 * Implements the read and write views of field values by forwarding to the JSON library, which
 * stays out of the header. Both views hold only a pointer, so the JSON value must outlive them.
 * Template bodies live here too, which limits them to the types instantiated at the end.
 */
#include "engine/object/FieldValue.hpp"

#include <cstdint>

#include "engine/base/Json.hpp"

namespace eng {

bool FieldValue::IsNull() const {
  return value_->is_null();
}
bool FieldValue::IsBool() const {
  return value_->is_boolean();
}
bool FieldValue::IsNumber() const {
  return value_->is_number();
}
bool FieldValue::IsInteger() const {
  return value_->is_number_integer();
}
bool FieldValue::IsString() const {
  return value_->is_string();
}
bool FieldValue::IsArray() const {
  return value_->is_array();
}
bool FieldValue::IsObject() const {
  return value_->is_object();
}

// A null counts 0 and a lone number, text or boolean counts 1, so a nonzero size does not prove an
// array.
size_t FieldValue::Size() const {
  return value_->size();
}
FieldValue FieldValue::At(size_t index) const {
  return FieldValue(value_->at(index));
}
// Unchecked, unlike At: index must be below Size().
FieldValue FieldValue::operator[](size_t index) const {
  return FieldValue((*value_)[index]);
}
bool FieldValue::Contains(std::string_view key) const {
  return value_->contains(std::string(key));
}
FieldValue FieldValue::At(std::string_view key) const {
  return FieldValue(value_->at(std::string(key)));
}

// The fallback covers only a missing key; a member of the wrong type still throws.
template <class V>
V FieldValue::Value(std::string_view key, const V& fallback) const {
  return value_->value(std::string(key), fallback);
}

template <class V>
V FieldValue::Get() const {
  return value_->get<V>();
}

std::string FieldValue::Dump() const {
  return value_->dump();
}

template <class V>
void FieldOut::Set(const V& v) {
  *value_ = v;
}
void FieldOut::SetNull() {
  *value_ = nullptr;
}
void FieldOut::SetFloats(std::initializer_list<float> values) {
  *value_ = Json::array();
  for (float v : values) value_->push_back(v);
}
void FieldOut::SetArray() {
  *value_ = Json::array();
}
// Pushes a null to be filled through the returned view. A later Append may move the elements, so
// finish with one view before appending again.
FieldOut FieldOut::Append() {
  value_->push_back(nullptr);
  return FieldOut(value_->back());
}
FieldOut FieldOut::Member(std::string_view key) {
  return FieldOut((*value_)[std::string(key)]);
}

// The types fields are read and written as.
#define QUARN_FIELD_VALUE_TYPE(V)                                    \
  template V FieldValue::Get<V>() const;                             \
  template V FieldValue::Value<V>(std::string_view, const V&) const; \
  template void FieldOut::Set<V>(const V&);
// A type missing from this list compiles in callers but fails to link.
QUARN_FIELD_VALUE_TYPE(bool)
QUARN_FIELD_VALUE_TYPE(int)
QUARN_FIELD_VALUE_TYPE(unsigned)
QUARN_FIELD_VALUE_TYPE(long)
QUARN_FIELD_VALUE_TYPE(unsigned long)
QUARN_FIELD_VALUE_TYPE(long long)
QUARN_FIELD_VALUE_TYPE(unsigned long long)
QUARN_FIELD_VALUE_TYPE(float)
QUARN_FIELD_VALUE_TYPE(double)
QUARN_FIELD_VALUE_TYPE(std::string)
#undef QUARN_FIELD_VALUE_TYPE

}  // namespace eng
