#pragma once
// A member table per class in place of reflection: its fields in declaration order (own before
// inherited) with typed get and set, its methods by name with boxed arguments, and attributes on
// the type, the fields and the methods as typed records. A class declares it beside KVRT_TYPE
// with KVRT_MEMBERS and defines it in its source file with MemberTableBuilder
// (engine/MemberTableBuilder.h); column loaders, handler registries and enumeration tables read
// it instead of keeping their own lists.
//
// The `object` pointers are pointers to the table's class (as void*); the inherited entries
// convert them to the base themselves.
//
// Values cross the table boxed (std::any) and must hold exactly the member's type: a set with
// another type changes nothing and answers false; a call with a wrong argument throws
// MemberAccessError. Main thread only, like the objects it reaches.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

using Boxed = std::any;

// Base of the attribute records; a record is a plain struct deriving from it.
struct Attribute {
  virtual ~Attribute() = default;
};
using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

class MemberAccessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first attribute of type A in `list`, or nullptr.
template <class A>
const A* FindAttribute(const AttributeList& list) {
  for (const auto& a : list)
    if (const auto* found = dynamic_cast<const A*>(a.get())) return found;
  return nullptr;
}

struct FieldInfo {
  std::string_view name;
  const std::type_info* type = nullptr;
  // Where the field lies in `object`: fields of one access level lie in declaration order.
  std::function<const void*(const void* object)> address;
  std::function<Boxed(const void* object)> get;
  std::function<bool(void* object, const Boxed& value)> set;
  AttributeList attributes;

  // Typed forms of get and set: nothing (or false) when T is not the field's type.
  template <class T>
  std::optional<T> Get(const void* object) const {
    const Boxed value = get(object);
    if (const T* p = std::any_cast<T>(&value)) return *p;
    return std::nullopt;
  }
  template <class T>
  bool Set(void* object, T value) const {
    return set(object, Boxed(std::move(value)));
  }
  template <class A>
  const A* GetAttribute() const {
    return FindAttribute<A>(attributes);
  }
};

struct MethodInfo {
  std::string_view name;
  std::vector<const std::type_info*> parameters;
  // The result boxed (empty for void); throws MemberAccessError on a wrong count or type.
  std::function<Boxed(void* object, std::span<const Boxed> arguments)> invoke;
  AttributeList attributes;

  template <class A>
  const A* GetAttribute() const {
    return FindAttribute<A>(attributes);
  }
};

class MemberTable {
 public:
  // `fields` and `methods`: the class's own first, then the inherited ones (already adjusted to
  // take a pointer to the class); `ownFields` of them are the class's own.
  MemberTable(std::string_view typeName, const MemberTable* base, std::vector<FieldInfo> fields, size_t ownFields,
              std::vector<MethodInfo> methods, AttributeList attributes);

  std::string_view typeName() const { return typeName_; }
  const MemberTable* base() const { return base_; }
  const AttributeList& attributes() const { return attributes_; }
  // The class's own fields, then its base's, each in declaration order.
  const std::vector<FieldInfo>& Fields() const { return fields_; }
  std::span<const FieldInfo> OwnFields() const { return {fields_.data(), ownFields_}; }
  const std::vector<MethodInfo>& Methods() const { return methods_; }

  // The first match, own members first: a field or method of the class hides its base's.
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;

  // Sets field `name` of `object`; false when there is none or the value has another type.
  bool SetField(void* object, std::string_view name, const Boxed& value) const;
  // The field's value boxed; empty when there is no such field.
  Boxed GetField(const void* object, std::string_view name) const;
  // Calls method `name`; throws MemberAccessError when there is none or the arguments differ.
  Boxed Invoke(void* object, std::string_view name, std::span<const Boxed> arguments) const;

  template <class A>
  const A* GetAttribute() const {
    return FindAttribute<A>(attributes_);
  }

 private:
  std::string_view typeName_;
  const MemberTable* base_;
  std::vector<FieldInfo> fields_;
  size_t ownFields_;
  std::vector<MethodInfo> methods_;
  AttributeList attributes_;
};

}  // namespace Engine

// Declares the member table of a class; define `Self::MakeMemberTable()` in its source file.
#define KVRT_MEMBERS(Self)                                          \
 public:                                                            \
  static const ::Engine::MemberTable& StaticMembers() {             \
    static const ::Engine::MemberTable table = MakeMemberTable();   \
    return table;                                                   \
  }                                                                 \
                                                                    \
 private:                                                           \
  static ::Engine::MemberTable MakeMemberTable();
