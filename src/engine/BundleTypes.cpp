/*
 * Keeps the registry that turns a class name from a bundle record into the class's member table
 * and maker. Each registration goes into two lists: one kept whole in order, and one that waits
 * until a lookup moves it into the name maps. A lookup settles the waiting list first, then tries
 * full names before short ones.
 */
#include "engine/BundleTypes.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

namespace detail {
void LinkEngineBundleComponents();  // engine/BundleComponents.cpp
}  // namespace detail

namespace {

// Registrations wait here until the first question: member tables are made on first use, and
// static initialisation order across files is unknown.
std::vector<BundleTypes::Entry>& PendingEntries() {
  static std::vector<BundleTypes::Entry> pending;
  return pending;
}

std::vector<BundleTypes::Entry>& Registered() {
  static std::vector<BundleTypes::Entry> all;
  return all;
}

struct Index {
  std::map<std::string, BundleTypes::Entry, std::less<>> byFullName;
  std::map<std::string, BundleTypes::Entry, std::less<>> byShortName;
};

Index& Settled() {
  // Referring to a function of that source file makes the linker keep it, registrations included,
  // when the engine is a static library.
  detail::LinkEngineBundleComponents();
  static Index index;
  auto& pending = PendingEntries();
  for (const BundleTypes::Entry& e : pending) {
    const MemberTable& table = e.table();
    // Under one full name the latest registration replaces the earlier; under one short name the
    // first stays.
    index.byFullName[std::string(table.typeName())] = e;
    index.byShortName.emplace(std::string(table.shortName()), e);
  }
  // Emptied so each entry is settled once; a later registration is picked up by the next lookup.
  pending.clear();
  return index;
}

}  // namespace

bool BundleTypes::AddComponent(const MemberTable& (*table)(), ComponentMaker make, FieldsRead fieldsRead) {
  PendingEntries().push_back({table, make, nullptr, fieldsRead});
  Registered().push_back({table, make, nullptr, fieldsRead});
  return true;
}

bool BundleTypes::AddDataAsset(const MemberTable& (*table)(), DataAssetMaker make) {
  PendingEntries().push_back({table, nullptr, make});
  Registered().push_back({table, nullptr, make});
  return true;
}

const BundleTypes::Entry* BundleTypes::Find(std::string_view name) {
  Index& index = Settled();
  if (auto it = index.byFullName.find(name); it != index.byFullName.end()) return &it->second;
  if (auto it = index.byShortName.find(name); it != index.byShortName.end()) return &it->second;
  return nullptr;
}

const std::vector<BundleTypes::Entry>& BundleTypes::All() { return Registered(); }

}  // namespace Engine
