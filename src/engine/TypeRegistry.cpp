#include "engine/TypeRegistry.h"

#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/TypeInfo.h"

namespace Engine {

namespace {

struct Registry {
  std::vector<TypeRegistry::TableGetter> pending;
  std::vector<const MemberTable*> types;
  std::map<std::string, const MemberTable*, std::less<>> byFullName;
  std::multimap<std::string, const MemberTable*, std::less<>> byShortName;
  std::vector<EnumInfo> enums;
};

Registry& R() {
  static Registry registry;
  return registry;
}

// Takes in the tables registered since the last question (their getters build them).
Registry& Settled() {
  Registry& r = R();
  while (!r.pending.empty()) {
    std::vector<TypeRegistry::TableGetter> pending;
    pending.swap(r.pending);
    for (TypeRegistry::TableGetter getter : pending) {
      const MemberTable* table = &getter();
      if (!r.byFullName.emplace(std::string(table->typeName()), table).second) continue;
      r.byShortName.emplace(std::string(table->shortName()), table);
      r.types.push_back(table);
    }
  }
  return r;
}

}  // namespace

std::string_view EnumInfo::shortName() const { return TypeInfo::ShortName(fullName); }

const std::string* EnumInfo::NameOf(int64_t value) const {
  for (const auto& [name, v] : entries)
    if (v == value) return &name;
  return nullptr;
}

const int64_t* EnumInfo::ValueOf(std::string_view name) const {
  for (const auto& [n, v] : entries)
    if (n == name) return &v;
  return nullptr;
}

bool TypeRegistry::Add(TableGetter table) {
  R().pending.push_back(table);
  return true;
}

bool TypeRegistry::AddEnum(EnumInfo info) {
  R().enums.push_back(std::move(info));
  return true;
}

const MemberTable* TypeRegistry::Find(std::string_view name) {
  Registry& r = Settled();
  if (auto it = r.byFullName.find(name); it != r.byFullName.end()) return it->second;
  if (auto it = r.byShortName.find(name); it != r.byShortName.end()) return it->second;
  return nullptr;
}

const MemberTable* TypeRegistry::Find(const std::type_info& type) {
  for (const MemberTable* t : Settled().types)
    if (t->type() && *t->type() == type) return t;
  return nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) {
  for (const EnumInfo& e : R().enums)
    if (e.fullName == name) return &e;
  for (const EnumInfo& e : R().enums)
    if (e.shortName() == name) return &e;
  return nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(const std::type_info& type) {
  for (const EnumInfo& e : R().enums)
    if (e.type && *e.type == type) return &e;
  return nullptr;
}

std::shared_ptr<void> TypeRegistry::Create(std::string_view name, const MemberTable** table) {
  const MemberTable* found = Find(name);
  if (table) *table = found;
  if (!found) {
    Debug::LogWarning("No type named " + std::string(name) + " to create");
    return nullptr;
  }
  if (!found->IsConstructible()) {
    Debug::LogWarning("Type " + std::string(found->typeName()) + " cannot be created by name");
    return nullptr;
  }
  return found->Create();
}

const std::vector<const MemberTable*>& TypeRegistry::All() { return Settled().types; }

}  // namespace Engine
