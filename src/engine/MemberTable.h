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
// MemberAccessError. Each member also carries a ValueType (engine/ValueType.h) so that the JSON
// utility and the console's text arguments reach values without knowing their C++ types.
// C++ has no reflection: a class is found by name only when its source file registers its table
// with KVRT_REGISTER_TYPE (engine/TypeRegistry.h). Main thread only, like the objects it reaches.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ValueType.h"

namespace Engine {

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
// Every attribute of type A in `list`, in the order given.
template <class A>
std::vector<const A*> FindAttributes(const AttributeList& list) {
  std::vector<const A*> found;
  for (const auto& a : list)
    if (const auto* one = dynamic_cast<const A*>(a.get())) found.push_back(one);
  return found;
}

struct FieldInfo {
  std::string_view name;
  const std::type_info* type = nullptr;
  const ValueType* valueType = nullptr;
  // True when an earlier field of the table (the class's own) has the same name and hides it.
  bool hidden = false;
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
  // The field inside a writable object.
  void* At(void* object) const { return const_cast<void*>(address(object)); }
};

// A field reached with its type known, for code that reads or writes it often: made once from
// the table, it skips the boxing, and after the first use reaches the field at its offset in the
// object (constant for a table's class: tables name their bases as plain, non-virtual bases).
// Empty (false) when the field is missing or of another type.
template <class T>
class FieldHandle {
 public:
  FieldHandle() = default;
  explicit FieldHandle(const FieldInfo* field)
      : field_(field && field->type && *field->type == typeid(T) ? field : nullptr) {}
  explicit operator bool() const { return field_ != nullptr; }
  const T& Get(const void* object) const { return *static_cast<const T*>(Address(object)); }
  void Set(void* object, T value) const {
    *static_cast<T*>(const_cast<void*>(Address(object))) = std::move(value);
  }

 private:
  const void* Address(const void* object) const {
    if (offset_ < 0) offset_ = static_cast<const char*>(field_->address(object)) - static_cast<const char*>(object);
    return static_cast<const char*>(object) + offset_;
  }
  const FieldInfo* field_ = nullptr;
  mutable std::ptrdiff_t offset_ = -1;
};

// A property: a getter and (optionally) a setter under one name.
struct PropertyInfo {
  std::string_view name;
  const ValueType* valueType = nullptr;
  std::function<Boxed(const void* object)> get;
  std::function<bool(void* object, const Boxed& value)> set;  // empty when read-only
};

struct MethodInfo {
  std::string_view name;
  bool isStatic = false;  // a static method ignores `object`
  std::vector<const std::type_info*> parameters;
  std::vector<const ValueType*> parameterTypes;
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

  // The full name ("Ns.Outer+Inner") and the short one (after the last '.' or '+').
  std::string_view typeName() const { return typeName_; }
  std::string_view shortName() const;
  const std::type_info* type() const { return type_; }
  // A new value-initialised object of the class; empty for a class that cannot be made so.
  bool IsConstructible() const { return static_cast<bool>(create_); }
  std::shared_ptr<void> Create() const { return create_ ? create_() : nullptr; }
  // True when this class is `other` or derives from it.
  bool Is(const MemberTable& other) const;
  const std::vector<PropertyInfo>& Properties() const { return properties_; }
  // Checks a value of the class once JSON has been read into it (curves validate their keys):
  // false with `error` set refuses the read. Empty when the class has no check.
  using ReadCheck = bool (*)(void* object, std::string& error);
  ReadCheck readCheck() const { return readCheck_; }
  const PropertyInfo* FindProperty(std::string_view name) const;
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
  // Calls method `name` with arguments read from text by its parameter types (console
  // commands); throws MemberAccessError naming the argument that does not read.
  Boxed InvokeWithText(void* object, std::string_view name, std::span<const std::string> arguments) const;

  // The methods carrying exactly one attribute of type A, with it; a method carrying more than
  // one is logged as the error `errorWhenMany` and skipped.
  template <class A>
  std::vector<std::pair<const MethodInfo*, const A*>> MethodsWithAttribute(std::string_view errorWhenMany) const {
    std::vector<std::pair<const MethodInfo*, const A*>> found;
    for (const MethodInfo& m : methods_) {
      const std::vector<const A*> marks = FindAttributes<A>(m.attributes);
      if (marks.size() > 1) LogMemberError(errorWhenMany);
      if (marks.size() == 1) found.emplace_back(&m, marks.front());
    }
    return found;
  }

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
  const std::type_info* type_ = nullptr;
  std::function<std::shared_ptr<void>()> create_;
  std::vector<PropertyInfo> properties_;
  ReadCheck readCheck_ = nullptr;

  static void LogMemberError(std::string_view message);
  template <class>
  friend class MemberTableBuilder;
};

// Reads `text` into the value at `address` of type `type`: integers, floats and doubles in the
// invariant form, bools as "true"/"false" (any case) or "1"/"0", texts as they are, enumerations
// by name or number. False (the value untouched) when the text does not read as that type.
bool ParseValue(std::string_view text, const ValueType& type, void* address);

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
