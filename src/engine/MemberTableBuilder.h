/*
 * Turns member pointers into the type-erased entries of a MemberTable. Each chained call wraps a
 * pointer in functions that take a void pointer to C and boxed values, and pairs it with the
 * ValueType descriptor of its type, made on first use. Build then appends the base's entries,
 * wrapped to convert the pointer from C to the base, and moves everything into the table. Calls
 * through a method entry first check the argument count, then unbox each argument by exact type,
 * and only then reach the method.
 */
#pragma once
// Builds a member table (engine/MemberTable.h) in a class's source file:
//
//   Engine::MemberTable Sample::MakeMemberTable() {
//     return Engine::MemberTableBuilder<Sample>("Sample")
//         .Base<SampleBase>()
//         .Field("count", &Sample::count)
//         .Field("label", &Sample::label, {std::make_shared<ColumnAttribute>("Label")})
//         .Property("total", &Sample::total, &Sample::SetTotal)
//         .Method("Add", &Sample::Add)
//         .StaticMethod("Make", &Sample::Make)
//         .Build();
//   }
//
// Fields are listed in declaration order; InDeclarationOrder checks it on an object.
#include <cstddef>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {

// Declared ahead because MakeValueType needs the descriptor of a list's element, while the
// definition below in turn calls MakeValueType.
template <class T>
const ValueType& ValueTypeOf();

namespace detail {
template <class T>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
  using Target = U;
};
// Asks only whether the call would compile; nothing is called.
template <class T>
concept HasMembers = requires { T::StaticMembers(); };

// The order of the tests matters: bool is also an unsigned integral type to the language, so it
// must be picked out before the integer tests or it would become UInt. Records come near the end,
// so a type with a kind of its own keeps that kind even if it has a member table.
template <class T>
constexpr ValueKind KindOf() {
  if constexpr (std::is_same_v<T, bool>) return ValueKind::Bool;
  else if constexpr (std::is_enum_v<T>) return ValueKind::Enum;
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) return ValueKind::Int;
  else if constexpr (std::is_integral_v<T>) return ValueKind::UInt;
  else if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
  else if constexpr (std::is_same_v<T, double>) return ValueKind::Double;
  else if constexpr (std::is_same_v<T, std::string>) return ValueKind::Text;
  else if constexpr (std::is_same_v<T, Vector2>) return ValueKind::Vector2;
  else if constexpr (std::is_same_v<T, Vector3>) return ValueKind::Vector3;
  else if constexpr (std::is_same_v<T, Quaternion>) return ValueKind::Quaternion;
  else if constexpr (std::is_same_v<T, Color>) return ValueKind::Color;
  else if constexpr (IsList<T>::value) return ValueKind::List;
  else if constexpr (IsRef<T>::value) return ValueKind::Object;
  else if constexpr (HasMembers<T>) return ValueKind::Record;
  else return ValueKind::Other;
}

// Fills only the functions T can support and leaves the others unset, so users must test one
// before calling it, as InvokeWithText does with makeDefault and boxedAddress.
template <class T>
ValueType MakeValueType() {
  ValueType v;
  v.kind = KindOf<T>();
  v.type = &typeid(T);
  v.size = sizeof(T);
  if constexpr (std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>) {
    v.makeDefault = [] { return Boxed(T{}); };
    // The pointer form of any_cast gives null instead of throwing when the box holds another type.
    v.boxedAddress = [](Boxed& box) -> void* { return std::any_cast<T>(&box); };
    v.copy = [](const void* from) { return Boxed(*static_cast<const T*>(from)); };
  }
  if constexpr (std::is_move_assignable_v<T>) {
    // The source is left in its moved-from state.
    v.moveInto = [](void* to, void* from) { *static_cast<T*>(to) = std::move(*static_cast<T*>(from)); };
  }
  if constexpr (IsList<T>::value) {
    using E = typename IsList<T>::Element;
    // Nested lists recurse: a vector of vectors of int leads to the descriptor of the inner
    // vector, and that one to int.
    v.element = &ValueTypeOf<E>();
    v.listSize = [](const void* list) { return static_cast<const T*>(list)->size(); };
    v.listResize = [](void* list, size_t count) { static_cast<T*>(list)->resize(count); };
    v.listAt = [](void* list, size_t index) -> void* { return &(*static_cast<T*>(list))[index]; };
  } else if constexpr (KindOf<T>() == ValueKind::Record) {
    // Stores the function without calling it. A class may hold a list of itself, and its
    // descriptor is then made while its own table is still being built; a call here would re-enter
    // the initialisation of that static table.
    v.record = &T::StaticMembers;
  } else if constexpr (IsRef<T>::value) {
    v.setObject = [](void* address, Object* object) {
      using U = typename IsRef<T>::Target;
      // A null object is accepted and clears the reference. An object of another class fails the
      // cast and returns false before the assignment, so the old reference stays.
      U* typed = object ? dynamic_cast<U*>(object) : nullptr;
      if (object && !typed) return false;
      *static_cast<T*>(address) = typed;
      return true;
    };
    v.getObject = [](const void* address) -> Object* { return static_cast<const T*>(address)->get(); };
  }
  return v;
}
}  // namespace detail

// The descriptor of T, made once.
template <class T>
const ValueType& ValueTypeOf() {
  // A function-local static, so the address stays valid and tables can keep plain pointers to it.
  static const ValueType type = detail::MakeValueType<T>();
  return type;
}

namespace detail {
// Gives a reference into the caller's box, without a copy. The type must match exactly: a boxed
// int does not pass for a float parameter and throws. The index is not checked here, so CheckCount
// has to run first.
template <class T>
const T& Unbox(std::span<const Boxed> arguments, size_t index, std::string_view method) {
  const T* value = std::any_cast<T>(&arguments[index]);
  if (!value)
    throw MemberAccessError("argument " + std::to_string(index) + " of " + std::string(method) + " is not a " +
                            typeid(T).name());
  return *value;
}
}  // namespace detail

template <class C>
class MemberTableBuilder {
 public:
  // Only the view is kept, here and for member names, so the characters must outlive the table;
  // string literals do.
  explicit MemberTableBuilder(std::string_view typeName) : typeName_(typeName) {}

  // Inherits B's table: its fields and methods follow the class's own.
  template <class B>
  MemberTableBuilder& Base() {
    static_assert(std::is_base_of_v<B, C>);
    base_ = &B::StaticMembers();
    // Goes through C so that the compiler can adjust the address: with several bases, B may not
    // lie at the start of C. Having no captures, the lambda converts to the plain function pointer
    // stored here.
    toBase_ = [](void* object) -> void* { return static_cast<B*>(static_cast<C*>(object)); };
    return *this;
  }

  MemberTableBuilder& Attributes(AttributeList attributes) {
    attributes_ = std::move(attributes);
    return *this;
  }

  template <class T>
  MemberTableBuilder& Field(std::string_view name, T C::*member, AttributeList attributes = {}) {
    FieldInfo f;
    f.name = name;
    f.type = &typeid(T);
    f.valueType = &ValueTypeOf<T>();
    // Only computes where the member lies; the value is not read.
    f.address = [member](const void* object) -> const void* { return &(static_cast<const C*>(object)->*member); };
    f.get = [member](const void* object) { return Boxed(static_cast<const C*>(object)->*member); };
    f.set = [member](void* object, const Boxed& value) {
      // The value is copied out of the box, and on a type mismatch the field is left as it was.
      const T* v = std::any_cast<T>(&value);
      if (!v) return false;
      static_cast<C*>(object)->*member = *v;
      return true;
    };
    f.attributes = std::move(attributes);
    fields_.push_back(std::move(f));
    return *this;
  }

  // A property read through `getter` and written through `setter` (none: read-only).
  template <class T, class S = void (C::*)(T)>
  MemberTableBuilder& Property(std::string_view name, T (C::*getter)() const, S setter = nullptr) {
    using V = std::decay_t<T>;
    // A getter returning a const string reference has V = std::string, so boxes hold a value of
    // their own and the setter expects that same plain type.
    PropertyInfo p;
    p.name = name;
    p.valueType = &ValueTypeOf<V>();
    p.get = [getter](const void* object) { return Boxed((static_cast<const C*>(object)->*getter)()); };
    // Without a setter p.set stays empty, which is how a read-only property is recognised.
    if (setter)
      p.set = [setter](void* object, const Boxed& value) {
        const V* v = std::any_cast<V>(&value);
        if (!v) return false;
        (static_cast<C*>(object)->*setter)(*v);
        return true;
      };
    properties_.push_back(std::move(p));
    return *this;
  }

  template <class R, class... A>
  MemberTableBuilder& StaticMethod(std::string_view name, R (*fn)(A...), AttributeList attributes = {}) {
    MethodInfo m;
    m.name = name;
    m.isStatic = true;
    // Reference and const are stripped from parameter types, so a const std::string& parameter is
    // described, and later unboxed, as std::string.
    m.parameters = {&typeid(std::decay_t<A>)...};
    m.parameterTypes = {&ValueTypeOf<std::decay_t<A>>()...};
    m.invoke = [fn, name](void*, std::span<const Boxed> arguments) -> Boxed {
      CheckCount(name, sizeof...(A), arguments.size());
      return CallStatic<R, A...>(fn, arguments, name, std::index_sequence_for<A...>{});
    };
    m.attributes = std::move(attributes);
    methods_.push_back(std::move(m));
    return *this;
  }

  template <class R, class... A>
  MemberTableBuilder& Method(std::string_view name, R (C::*fn)(A...), AttributeList attributes = {}) {
    return AddMethod<R, A...>(name, fn, std::move(attributes));
  }
  template <class R, class... A>
  MemberTableBuilder& Method(std::string_view name, R (C::*fn)(A...) const, AttributeList attributes = {}) {
    return AddMethod<R, A...>(name, fn, std::move(attributes));
  }

  // A check run on each value of the class that JSON was read into (MemberTable::readCheck).
  MemberTableBuilder& ReadCheck(MemberTable::ReadCheck check) {
    readCheck_ = check;
    return *this;
  }

  // Moves the collected lists out of the builder, so it is called once, as the last step of the
  // chain.
  MemberTable Build() {
    // Counted before Inherit appends to the same vector. With 2 own and 3 inherited fields the
    // table gets 5 fields and an own count of 2; counted afterwards, OwnFields would cover all 5.
    const size_t own = fields_.size();
    if (base_) Inherit();
    MemberTable table(typeName_, base_, std::move(fields_), own, std::move(methods_), std::move(attributes_));
    table.type_ = &typeid(C);
    table.properties_ = std::move(properties_);
    // Taken from this builder alone: Inherit does not bring over the base's check, nor its type
    // attributes.
    table.readCheck_ = readCheck_;
    // Abstract classes and those without a usable default constructor get no create function, so
    // IsConstructible answers false. The shared_ptr<void> still destroys the object as a C, since
    // make_shared fixed the deleter.
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
      table.create_ = [] { return std::shared_ptr<void>(std::make_shared<C>()); };
    return table;
  }

 private:
  // F is deduced, so const and non-const member pointers share this one path.
  template <class R, class... A, class F>
  MemberTableBuilder& AddMethod(std::string_view name, F fn, AttributeList attributes) {
    MethodInfo m;
    m.name = name;
    m.parameters = {&typeid(std::decay_t<A>)...};
    m.parameterTypes = {&ValueTypeOf<std::decay_t<A>>()...};
    m.invoke = [fn, name](void* object, std::span<const Boxed> arguments) -> Boxed {
      CheckCount(name, sizeof...(A), arguments.size());
      return Call<R, A...>(static_cast<C*>(object), fn, arguments, name, std::index_sequence_for<A...>{});
    };
    m.attributes = std::move(attributes);
    methods_.push_back(std::move(m));
    return *this;
  }

  template <class R, class... A, class F, size_t... I>
  static Boxed Call(C* object, F fn, std::span<const Boxed> arguments, std::string_view name,
                    std::index_sequence<I...>) {
    // A void call yields nothing to box, so it needs its own branch that returns an empty box.
    if constexpr (std::is_void_v<R>) {
      (object->*fn)(detail::Unbox<std::decay_t<A>>(arguments, I, name)...);
      return {};
    } else {
      return Boxed((object->*fn)(detail::Unbox<std::decay_t<A>>(arguments, I, name)...));
    }
  }

  // Guards the indexing in Unbox, which would read past the span if too few arguments came in.
  static void CheckCount(std::string_view name, size_t wanted, size_t given) {
    if (given != wanted)
      throw MemberAccessError(std::string(name) + " takes " + std::to_string(wanted) + " arguments, not " +
                              std::to_string(given));
  }

  template <class R, class... A, class F, size_t... I>
  static Boxed CallStatic(F fn, std::span<const Boxed> arguments, std::string_view name, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      fn(detail::Unbox<std::decay_t<A>>(arguments, I, name)...);
      return {};
    } else {
      return Boxed(fn(detail::Unbox<std::decay_t<A>>(arguments, I, name)...));
    }
  }

  // The base's entries, taking a pointer to C.
  void Inherit() {
    // Copied to a local so that the lambdas capture the function pointer and not this; the builder
    // is usually a temporary, gone long before the table is used.
    void* (*toBase)(void*) = toBase_;
    // The const_cast serves only to fit toBase's signature; the pointer is converted and nothing
    // is written through it.
    auto base = [toBase](const void* object) -> const void* { return toBase(const_cast<void*>(object)); };
    // Works on copies, as the base's own table must keep taking pointers to the base. Its list
    // already includes what it inherited, so one wrapper per level is enough: for C over B over A,
    // a field of A converts C to B here and B to A in the function captured as inner.
    for (FieldInfo f : base_->Fields()) {
      f.get = [inner = f.get, base](const void* object) { return inner(base(object)); };
      f.set = [inner = f.set, toBase](void* object, const Boxed& value) { return inner(toBase(object), value); };
      f.address = [inner = f.address, base](const void* object) { return inner(base(object)); };
      fields_.push_back(std::move(f));
    }
    for (PropertyInfo p : base_->Properties()) {
      p.get = [inner = p.get, base](const void* object) { return inner(base(object)); };
      // An empty setter must stay empty; wrapped, it would make a read-only property look writable
      // and throw when called.
      if (p.set)
        p.set = [inner = p.set, toBase](void* object, const Boxed& value) { return inner(toBase(object), value); };
      properties_.push_back(std::move(p));
    }
    for (MethodInfo m : base_->Methods()) {
      // A static method ignores the object, so its entry needs no pointer conversion.
      if (m.isStatic) {
        methods_.push_back(std::move(m));
        continue;
      }
      m.invoke = [inner = m.invoke, toBase](void* object, std::span<const Boxed> arguments) {
        return inner(toBase(object), arguments);
      };
      methods_.push_back(std::move(m));
    }
  }

  std::string_view typeName_;
  // Not owned. Set together with toBase_ in Base, so Inherit, which runs only when this is set,
  // can rely on both.
  const MemberTable* base_ = nullptr;
  void* (*toBase_)(void*) = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<PropertyInfo> properties_;
  AttributeList attributes_;
  MemberTable::ReadCheck readCheck_ = nullptr;
};

// True when the own fields of `table` lie at increasing addresses in `object`: the table lists
// them in declaration order (fields of one access level are laid out in that order).
bool InDeclarationOrder(const MemberTable& table, const void* object);

}  // namespace Engine
