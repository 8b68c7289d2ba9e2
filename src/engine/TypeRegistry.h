#pragma once
// Every registered class by full and short name, and every registered enumeration with its names
// and values: what code that finds types at run time (chart templates, console commands, tuning
// records) asks of the program's types.
//
// C++ has no reflection, so nothing is found that was not registered: a class's source file
// registers its member table with KVRT_REGISTER_TYPE(Class), an enumeration's with
// KVRT_REGISTER_ENUM(Enum, "Ns.Name", {{"A", 0}, ...}). Registrations run at static
// initialisation and are taken in on the first question, so their order does not matter.
// Threads: main thread only (the first question settles the tables).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/MemberTable.h"

namespace Engine {

struct EnumInfo {
  std::string fullName;
  const std::type_info* type = nullptr;
  std::vector<std::pair<std::string, int64_t>> entries;  // in declaration order

  std::string_view shortName() const;
  // The first entry's name for `value`, or nothing.
  const std::string* NameOf(int64_t value) const;
  // The value named `name` (exact match), or nothing.
  const int64_t* ValueOf(std::string_view name) const;
};

class TypeRegistry {
 public:
  using TableGetter = const MemberTable& (*)();

  // Registration (the macros below); both answer true so they can initialise a static.
  static bool Add(TableGetter table);
  static bool AddEnum(EnumInfo info);

  // A class by full name ("Ns.Outer+Inner") first, else by short name; nothing when unknown.
  static const MemberTable* Find(std::string_view name);
  static const MemberTable* Find(const std::type_info& type);
  static const EnumInfo* FindEnum(std::string_view name);
  static const EnumInfo* FindEnum(const std::type_info& type);

  // True when a value of `source` may stand where `target` is asked: the same class or one
  // derived from it.
  static bool IsAssignableFrom(const MemberTable& target, const MemberTable& source) { return source.Is(target); }

  // A new object of the class named `name`: none, with a logged warning, when no such class is
  // registered or it cannot be made without arguments.
  static std::shared_ptr<void> Create(std::string_view name, const MemberTable** table = nullptr);

  // Every registered class, in registration order.
  static const std::vector<const MemberTable*>& All();

  // Every registered class whose type carries an attribute of type A, in registration order.
  template <class A>
  static std::vector<const MemberTable*> TypesWithAttribute() {
    std::vector<const MemberTable*> found;
    for (const MemberTable* t : All())
      if (t->GetAttribute<A>()) found.push_back(t);
    return found;
  }
};

}  // namespace Engine

#define KVRT_REGISTRY_JOIN2(a, b) a##b
#define KVRT_REGISTRY_JOIN(a, b) KVRT_REGISTRY_JOIN2(a, b)

// Registers a class's member table; place it in the class's source file.
#define KVRT_REGISTER_TYPE(Self) \
  [[maybe_unused]] static const bool KVRT_REGISTRY_JOIN(gRegistered, __COUNTER__) = \
      ::Engine::TypeRegistry::Add(&Self::StaticMembers)

// Registers an enumeration under a full name with its entries in declaration order.
#define KVRT_REGISTER_ENUM(Enum, FullName, ...)                                                 \
  [[maybe_unused]] static const bool KVRT_REGISTRY_JOIN(gRegistered, __COUNTER__) =                \
      ::Engine::TypeRegistry::AddEnum(::Engine::EnumInfo{FullName, &typeid(Enum), __VA_ARGS__})
