/*
 * Builds sorted member lists from the registered enumerations and translates between a member's
 * value and its position. The attribute constructor and both translations go through MemberList,
 * so they share one order. A type the registry does not know yields null there, which the
 * translations log and the constructor accepts silently.
 */
#include "util/core/EnumListAttribute.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <typeindex>

#include "engine/Demangle.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/TypeRegistry.h"

namespace {

EnumMemberList MakeList(const Engine::EnumInfo& info) {
  std::vector<size_t> order(info.entries.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sign-extended values compare as unsigned in the same order as in their own width.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // Values 1, -1 and 0 come out as 0, 1, -1, because the cast turns -1 into the largest unsigned
    // number.
    return static_cast<uint64_t>(info.entries[a].second) < static_cast<uint64_t>(info.entries[b].second);
  });
  EnumMemberList list;
  for (size_t i : order) {
    list.names.push_back(info.entries[i].first);
    list.values.push_back(info.entries[i].second);
  }
  return list;
}

void LogNotEnum(const char* operation, const std::type_info& type) {
  Engine::Debug::LogError(std::string(operation) + ": Type " + Engine::Demangle(type.name()) + " must be an enum type!");
}

}  // namespace

EnumListAttributeBase::EnumListAttributeBase(const std::type_info* type, float labelWidth)
    : enumType(type), labelWidthPercent(Engine::Mathf::Clamp01(labelWidth)) {
  // No type, like an unregistered one, leaves isEnum false and enumNames without a value.
  if (!type) return;
  if (const EnumMemberList* list = EnumListAttribute::MemberList(*type)) {
    isEnum = true;
    enumNames = list->names;
  }
}

const EnumMemberList* EnumListAttribute::MemberList(const std::type_info& type) {
  // Map nodes do not move when others are added, so returned pointers stay valid. A failed lookup
  // is not stored, and a type registered later is still found.
  static std::map<std::type_index, EnumMemberList> lists;
  const auto it = lists.find(type);
  if (it != lists.end()) return &it->second;
  const Engine::EnumInfo* info = Engine::TypeRegistry::FindEnum(type);
  if (!info) return nullptr;
  return &lists.emplace(type, MakeList(*info)).first->second;
}

int32_t EnumListAttribute::EnumValueToIndex(const std::type_info& type, int64_t value) {
  const EnumMemberList* list = MemberList(type);
  if (!list) {
    LogNotEnum("EnumValueToIndex", type);
    return -1;
  }
  // When several members share the value, the first declared gives the position, so converting an
  // index to a value and back may not return the same index.
  const auto it = std::find(list->values.begin(), list->values.end(), value);
  return it == list->values.end() ? -1 : static_cast<int32_t>(it - list->values.begin());
}

std::optional<int64_t> EnumListAttribute::EnumIndexToValue(const std::type_info& type, int32_t index) {
  const EnumMemberList* list = MemberList(type);
  if (!list) {
    LogNotEnum("IndexToEnumValue", type);
    return std::nullopt;
  }
  if (index < 0 || static_cast<size_t>(index) >= list->values.size()) return std::nullopt;
  return list->values[static_cast<size_t>(index)];
}
