#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/NameId.hpp"
#include "engine/base/Quat.hpp"
#include "engine/base/Vec.hpp"
#include "engine/object/FieldValue.hpp"
#include "engine/object/Ref.hpp"

namespace eng {

class Component;
class SceneObject;

enum FieldFlag : uint32_t {
  kFieldData = 1,     // loaded from content and copied by Instantiate
  kFieldRuntime = 2,  // not loaded; reset to its default on clone; read-only in the inspector
  kFieldHidden = 4,   // not shown in the inspector
};

// Which per-phase hooks a type overrides; the loop visits only overriders.
enum HookBit : uint32_t {
  kHookFrame = 1,
  kHookFixed = 2,
  kHookLate = 4,
};

// Maps objects and components of a cloned subtree to their copies, so references inside the copy
// point inside the copy.
class CloneMap {
 public:
  void Add(const Object* source, Object* copy) { map_[source] = copy; }
  Object* Find(const Object* source) const {
    auto it = map_.find(source);
    return it == map_.end() ? nullptr : it->second;
  }
  void Reserve(size_t n) { map_.reserve(n); }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// Resolves references while a tree is loaded from content. Resolution happens after the whole tree
// exists, so a reference may point at a later sibling.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // "child:Path/To/Child" or a template path; null (with an error logged) when it names nothing.
  virtual Object* ResolveObject(const std::string& text, const SceneObject& from) = 0;
  virtual void Defer(std::function<void()> fixup) = 0;
  virtual SceneObject& Current() = 0;  // the object whose component is being loaded
  virtual void Problem(const std::string& text) = 0;
};

// How one field type is copied, loaded and shown. Specialise for new field types.
template <class V, class Enable = void>
struct FieldTraits {
  static void Copy(V& dst, const V& src, const CloneMap&) { dst = src; }
  static void Load(V& dst, FieldValue j, LoadContext&) { dst = j.Get<V>(); }
  static void Save(const V& v, FieldOut out) { out.Set(v); }
};

// Content writes an enum by its name, never by its number: specialise EnumNames<E> next to the enum with
//   static const std::vector<std::pair<std::string, E>>* Get();
// A bit set also declares `static constexpr bool Flags = true;`, lists only its single bits, and is written
// as a list of their names ([] for none). An enum field without its names does not compile.
template <class E>
struct EnumNames {
  using Missing = void;
};

// An enum's names with their values, type-erased, for loaders, the content check and the tools.
struct EnumTable {
  std::vector<std::pair<std::string, int64_t>> names;
  bool flags = false;
  const std::string* NameOf(int64_t value) const;
  const int64_t* ValueOf(std::string_view name) const;
  std::string List() const;  // "A, B, C"
};

template <class E>
const EnumTable& EnumTableOf() {
  static_assert(
      !requires { typename EnumNames<E>::Missing; },
      "an enum loaded from content needs its EnumNames next to it");
  static const EnumTable table = [] {
    EnumTable t;
    if constexpr (requires { EnumNames<E>::Flags; }) t.flags = EnumNames<E>::Flags;
    for (auto& [name, value] : *EnumNames<E>::Get()) t.names.emplace_back(name, static_cast<int64_t>(value));
    return t;
  }();
  return table;
}

// Reads a name (or a list of bit names) into value; a bare number is still taken, so old content plays
// as before, but reported with the names to write instead.
void LoadEnum(const EnumTable& table, int64_t& value, const Json& j, LoadContext& ctx);
void SaveEnum(const EnumTable& table, int64_t value, Json& out);

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Copy(E& dst, const E& src, const CloneMap&) { dst = src; }
  static void Load(E& dst, FieldValue j, LoadContext& ctx) {
    int64_t v = static_cast<int64_t>(dst);
    LoadEnum(EnumTableOf<E>(), v, j.Raw(), ctx);
    dst = static_cast<E>(v);
  }
  static void Save(const E& v, FieldOut out) {
    SaveEnum(EnumTableOf<E>(), static_cast<int64_t>(v), out.Raw());
  }
};

template <>
struct FieldTraits<Vec2> {
  static void Copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
  static void Load(Vec2& d, FieldValue j, LoadContext&) { d = {j.At(0).Get<float>(), j.At(1).Get<float>()}; }
  static void Save(const Vec2& v, FieldOut out) { out.SetFloats({v.x, v.y}); }
};
template <>
struct FieldTraits<Vec3> {
  static void Copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
  static void Load(Vec3& d, FieldValue j, LoadContext&) {
    d = {j.At(0).Get<float>(), j.At(1).Get<float>(), j.Size() > 2 ? j.At(2).Get<float>() : 0.0f};
  }
  static void Save(const Vec3& v, FieldOut out) { out.SetFloats({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Quat> {  // content writes Euler angles in degrees
  static void Copy(Quat& d, const Quat& s, const CloneMap&) { d = s; }
  static void Load(Quat& d, FieldValue j, LoadContext&) {
    d = Quat::Euler(j.At(0).Get<float>(), j.At(1).Get<float>(), j.At(2).Get<float>());
  }
  static void Save(const Quat& q, FieldOut out) {
    Vec3 e = q.EulerAngles();
    out.SetFloats({e.x, e.y, e.z});
  }
};
template <>
struct FieldTraits<NameId> {
  static void Copy(NameId& d, const NameId& s, const CloneMap&) { d = s; }
  static void Load(NameId& d, FieldValue j, LoadContext&) { d = NameId(j.Get<std::string>()); }
  static void Save(const NameId& v, FieldOut out) { out.Set(v.Str()); }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
    T* target = src.Get();
    if (Object* copy = target ? map.Find(target) : nullptr) {
      dst = Ref<T>(static_cast<T*>(copy));
    } else {
      dst = src;  // outside the copied tree: keep
    }
  }
  static void Load(Ref<T>& dst, FieldValue j, LoadContext& ctx);
  static void Save(const Ref<T>& r, FieldOut out) {
    T* t = r.Get();
    if (t)
      out.Set(static_cast<const Object*>(t)->ToString());
    else
      out.SetNull();
  }
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static void Copy(std::vector<V>& dst, const std::vector<V>& src, const CloneMap& map) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldTraits<V>::Copy(dst[i], src[i], map);
  }
  static void Load(std::vector<V>& dst, FieldValue j, LoadContext& ctx) {
    dst.clear();
    dst.resize(j.Size());
    for (size_t i = 0; i < j.Size(); ++i) FieldTraits<V>::Load(dst[i], j[i], ctx);
  }
  static void Save(const std::vector<V>& v, FieldOut out) {
    out.SetArray();
    for (auto& e : v) FieldTraits<V>::Save(e, out.Append());
  }
};

struct FieldInfo {
  std::string name;
  uint32_t flags = kFieldData;
  std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
  std::function<void(Component& dst, FieldValue, LoadContext&)> load;
  std::function<void(const Component&, FieldOut)> save;
  const EnumTable* enums = nullptr;  // an enum field's names
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&)> call;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> factory;  // null for abstract types
  std::vector<FieldInfo> fields;                        // this type's own fields
  std::vector<MethodInfo> methods;
  uint32_t hooks = 0;

  bool IsA(const TypeInfo& other) const;
  const FieldInfo* FindField(std::string_view field) const;     // searches the base chain
  const MethodInfo* FindMethod(std::string_view method) const;  // searches the base chain
  // Base fields first, then derived.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  TypeBuilder& Name(std::string name) {
    info_.name = std::move(name);
    return *this;
  }
  template <class B>
  TypeBuilder& Base();
  template <class V>
  TypeBuilder& Field(const std::string& name, V T::*member, uint32_t flags = kFieldData) {
    FieldInfo f;
    f.name = name;
    f.flags = flags;
    f.copy = [member](Component& d, const Component& s, const CloneMap& map) {
      FieldTraits<V>::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, map);
    };
    f.load = [member](Component& d, FieldValue j, LoadContext& ctx) {
      FieldTraits<V>::Load(static_cast<T&>(d).*member, j, ctx);
    };
    f.save = [member](const Component& c, FieldOut out) {
      FieldTraits<V>::Save(static_cast<const T&>(c).*member, out);
    };
    if constexpr (std::is_enum_v<V>) f.enums = &EnumTableOf<V>();
    info_.fields.push_back(std::move(f));
    return *this;
  }
  template <class V>
  TypeBuilder& Runtime(const std::string& name, V T::*member) {
    return Field(name, member, kFieldRuntime);
  }
  template <class V>
  TypeBuilder& Hidden(const std::string& name, V T::*member) {
    return Field(name, member, kFieldData | kFieldHidden);
  }
  TypeBuilder& Method(const std::string& name, void (T::*fn)()) {
    info_.methods.push_back({name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
constexpr uint32_t HookMaskOf();

// The one description of T, built on first use from T::Describe(TypeBuilder<T>&).
template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo* info = [] {
    auto* ti = new TypeInfo();  // lives for the process: type descriptions are immutable data
    TypeBuilder<T> builder(*ti);
    T::Describe(builder);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      ti->factory = [] { return std::unique_ptr<Component>(new T()); };
    }
    ti->hooks = HookMaskOf<T>();
    return ti;
  }();
  return *info;
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base of the described type");
  info_.base = &TypeOf<B>();
  return *this;
}

}  // namespace eng
