#pragma once
// A random member of a registered enumeration (EnumListAttribute's member list), drawn with one
// integer draw of the engine's shared generator.
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "util/core/EnumListAttribute.h"

class EnumUtils {
 public:
  // T's default (logged) for an enumeration with no registered members.
  template <class T>
    requires std::is_enum_v<T>
  static T GetRandomValue() {
    return static_cast<T>(static_cast<std::underlying_type_t<T>>(RandomValue(typeid(T))));
  }

 private:
  static int64_t RandomValue(const std::type_info& type);
};
