#pragma once
// Builds a member table (engine/MemberTable.h) in a class's source file:
//
//   Engine::MemberTable Sample::MakeMemberTable() {
//     return Engine::MemberTableBuilder<Sample>("Sample")
//         .Base<SampleBase>()
//         .Field("count", &Sample::count)
//         .Field("label", &Sample::label, {std::make_shared<ColumnAttribute>("Label")})
//         .Method("Add", &Sample::Add)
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

#include "engine/MemberTable.h"

namespace Engine {

namespace detail {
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
  explicit MemberTableBuilder(std::string_view typeName) : typeName_(typeName) {}

  // Inherits B's table: its fields and methods follow the class's own.
  template <class B>
  MemberTableBuilder& Base() {
    static_assert(std::is_base_of_v<B, C>);
    base_ = &B::StaticMembers();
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
    f.address = [member](const void* object) -> const void* { return &(static_cast<const C*>(object)->*member); };
    f.get = [member](const void* object) { return Boxed(static_cast<const C*>(object)->*member); };
    f.set = [member](void* object, const Boxed& value) {
      const T* v = std::any_cast<T>(&value);
      if (!v) return false;
      static_cast<C*>(object)->*member = *v;
      return true;
    };
    f.attributes = std::move(attributes);
    fields_.push_back(std::move(f));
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

  MemberTable Build() {
    const size_t own = fields_.size();
    if (base_) Inherit();
    return MemberTable(typeName_, base_, std::move(fields_), own, std::move(methods_), std::move(attributes_));
  }

 private:
  template <class R, class... A, class F>
  MemberTableBuilder& AddMethod(std::string_view name, F fn, AttributeList attributes) {
    MethodInfo m;
    m.name = name;
    m.parameters = {&typeid(std::decay_t<A>)...};
    m.invoke = [fn, name](void* object, std::span<const Boxed> arguments) -> Boxed {
      if (arguments.size() != sizeof...(A))
        throw MemberAccessError(std::string(name) + " takes " + std::to_string(sizeof...(A)) + " arguments, not " +
                                std::to_string(arguments.size()));
      return Call<R, A...>(static_cast<C*>(object), fn, arguments, name, std::index_sequence_for<A...>{});
    };
    m.attributes = std::move(attributes);
    methods_.push_back(std::move(m));
    return *this;
  }

  template <class R, class... A, class F, size_t... I>
  static Boxed Call(C* object, F fn, std::span<const Boxed> arguments, std::string_view name,
                    std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      (object->*fn)(detail::Unbox<std::decay_t<A>>(arguments, I, name)...);
      return {};
    } else {
      return Boxed((object->*fn)(detail::Unbox<std::decay_t<A>>(arguments, I, name)...));
    }
  }

  // The base's entries, taking a pointer to C.
  void Inherit() {
    void* (*toBase)(void*) = toBase_;
    auto base = [toBase](const void* object) -> const void* { return toBase(const_cast<void*>(object)); };
    for (FieldInfo f : base_->Fields()) {
      f.get = [inner = f.get, base](const void* object) { return inner(base(object)); };
      f.set = [inner = f.set, toBase](void* object, const Boxed& value) { return inner(toBase(object), value); };
      f.address = [inner = f.address, base](const void* object) { return inner(base(object)); };
      fields_.push_back(std::move(f));
    }
    for (MethodInfo m : base_->Methods()) {
      m.invoke = [inner = m.invoke, toBase](void* object, std::span<const Boxed> arguments) {
        return inner(toBase(object), arguments);
      };
      methods_.push_back(std::move(m));
    }
  }

  std::string_view typeName_;
  const MemberTable* base_ = nullptr;
  void* (*toBase_)(void*) = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  AttributeList attributes_;
};

// True when the own fields of `table` lie at increasing addresses in `object`: the table lists
// them in declaration order (fields of one access level are laid out in that order).
bool InDeclarationOrder(const MemberTable& table, const void* object);

}  // namespace Engine
