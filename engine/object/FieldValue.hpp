#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/JsonFwd.hpp"

namespace eng {

// A read view of one value in content, as field loaders see it. The JSON underneath stays in
// FieldValue.cpp, so a component's description compiles without the JSON library. Reading a value of
// the wrong type throws as the JSON library does; the loader reports it as a bad value.
class FieldValue {
 public:
  FieldValue(const Json& value) : value_(&value) {}  // implicit: loaders hand in their JSON values

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsInteger() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  // Elements of an array (members of an object count too, as in the JSON library).
  size_t Size() const;
  FieldValue At(size_t index) const;  // checked: throws past the end
  FieldValue operator[](size_t index) const;
  // Members of an object.
  bool Contains(std::string_view key) const;
  FieldValue At(std::string_view key) const;  // throws when there is no such member
  // The member converted to V, or fallback when there is none.
  template <class V>
  V Value(std::string_view key, const V& fallback) const;

  // The value converted to V (booleans, numbers and texts).
  template <class V>
  V Get() const;
  std::string Dump() const;

  // For loaders that include engine/base/Json.hpp.
  const Json& Raw() const { return *value_; }

 private:
  const Json* value_;
};

// Writes one field's value as content would hold it.
class FieldOut {
 public:
  FieldOut(Json& value) : value_(&value) {}  // implicit, like FieldValue

  // Booleans, numbers and texts.
  template <class V>
  void Set(const V& v);
  void Set(const char* text) { Set(std::string(text)); }
  void SetNull();
  // An array of these numbers.
  void SetFloats(std::initializer_list<float> values);
  // Makes the value an empty array, then appends elements to it.
  void SetArray();
  FieldOut Append();
  // Makes the value an object (when it is not one yet) and gives its member, added at the end.
  FieldOut Member(std::string_view key);

  Json& Raw() { return *value_; }

 private:
  Json* value_;
};

}  // namespace eng
