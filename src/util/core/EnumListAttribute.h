#pragma once
// Lists labelled by the members of an enumeration, and the positions that pick their entries.
// C++ has no reflection: an enumeration's members are those it registers with
// KVRT_REGISTER_ENUM (engine/TypeRegistry.h); an unregistered type counts as no enumeration.
//
// The member list of an enumeration is its member names in ascending order of their values read
// as unsigned numbers of the enumeration's width (-1 comes last), as the runtime orders them;
// members of equal value keep declaration order. A member's position is its index in that list:
// mini-games store bits of per-player flags by these positions, so the order is stored data.
// Threads: main thread only (the type registry).
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/MemberTable.h"

namespace Engine {
struct EnumInfo;
}

// The fields shared by the two list attributes.
struct EnumListAttributeBase : Engine::Attribute {
  // `enumType` may be none; the share is clamped to 0..1.
  explicit EnumListAttributeBase(const std::type_info* enumType, float labelWidthPercent = 0.35f);

  const std::type_info* enumType;
  float labelWidthPercent;
  bool isEnum = false;
  std::optional<std::vector<std::string>> enumNames;
};

// Member names and values of an enumeration in member-list order.
struct EnumMemberList {
  std::vector<std::string> names;
  std::vector<int64_t> values;
};

struct EnumListAttribute : EnumListAttributeBase {
  using EnumListAttributeBase::EnumListAttributeBase;

  // The member list of the registered enumeration `type`, or none.
  static const EnumMemberList* MemberList(const std::type_info& type);

  // The position of the member named by `value`; -1 when no member has that value (a number
  // that is no member, a combination of flags). Not an enumeration: logs
  // "EnumValueToIndex: Type <name> must be an enum type!" and answers -1.
  static int32_t EnumValueToIndex(const std::type_info& type, int64_t value);
  // The value at `index`, or none (out of range, or not an enumeration: logs
  // "IndexToEnumValue: Type <name> must be an enum type!").
  static std::optional<int64_t> EnumIndexToValue(const std::type_info& type, int32_t index);

  template <class T>
  static int32_t EnumValueToIndex(T member) {
    if constexpr (std::is_enum_v<T>)
      return EnumValueToIndex(typeid(T), static_cast<int64_t>(member));
    else
      return EnumValueToIndex(typeid(T), 0);
  }
  template <class T>
  static T EnumIndexToValue(int32_t index, T fallback) {
    const std::optional<int64_t> value = EnumIndexToValue(typeid(T), index);
    if constexpr (std::is_enum_v<T>)
      return value ? static_cast<T>(static_cast<std::underlying_type_t<T>>(*value)) : fallback;
    else
      return fallback;
  }
};

struct SerializedEnumListAttribute : EnumListAttributeBase {
  using EnumListAttributeBase::EnumListAttributeBase;
};

// One entry of a list stored with the member's name beside its value.
template <class TEnum, class TValue>
struct SerializedEnumListEntry {
  std::string enumName;
  TValue value{};
};
