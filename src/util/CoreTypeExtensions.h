#pragma once
// Whether a type counts as a simple value: numbers, flags, enumerations and plain records held by
// value (trivially copyable, not pointers), and the text, decimal, date-and-time, time-span and
// GUID kinds. Objects held by reference (pointers, shared pointers, handles) are not simple.
#include <string>
#include <type_traits>

class DateTime;
class TimeSpan;

class CoreTypeExtensions {
 public:
  template <class T>
  static constexpr bool IsSimpleType() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_pointer_v<U> || std::is_member_pointer_v<U> || std::is_null_pointer_v<U>) return false;
    else return std::is_arithmetic_v<U> || std::is_enum_v<U> || std::is_trivially_copyable_v<U> ||
                std::is_same_v<U, std::string> || std::is_same_v<U, DateTime> || std::is_same_v<U, TimeSpan>;
  }
};
