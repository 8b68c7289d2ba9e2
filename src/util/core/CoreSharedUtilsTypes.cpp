// The tables of the program's registered classes.
#include "engine/TypeRegistry.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// The prefix includes the dot, so "Engine.Screen" is left out of the user table while a name such
// as "EngineRoom" stays. If two types share a name, emplace keeps the first one registered.
CoreSharedUtils::TypeTable MakeTable(bool userOnly) {
  CoreSharedUtils::TypeTable table;
  for (const Engine::MemberTable* t : Engine::TypeRegistry::All()) {
    const std::string_view name = t->typeName();
    if (userOnly && name.starts_with("Engine.")) continue;
    table.emplace(std::string(name), t);
  }
  return table;
}

const Engine::MemberTable* Find(const CoreSharedUtils::TypeTable& table, std::string_view fullName) {
  const auto it = table.find(fullName);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace

// Filled on the first call and fixed from then on, so a type registered later does not appear; the
// user table works the same way.
const CoreSharedUtils::TypeTable& CoreSharedUtils::AllPublicTypes() {
  static const TypeTable table = MakeTable(false);
  return table;
}

const CoreSharedUtils::TypeTable& CoreSharedUtils::AllUserTypes() {
  static const TypeTable table = MakeTable(true);
  return table;
}

const Engine::MemberTable* CoreSharedUtils::GetTypeFromAllPublicTypes(std::string_view fullName) {
  return Find(AllPublicTypes(), fullName);
}

const Engine::MemberTable* CoreSharedUtils::GetTypeFromAllUserTypes(std::string_view fullName) {
  return Find(AllUserTypes(), fullName);
}
