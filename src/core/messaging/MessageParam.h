#pragma once
// One named value of a plain message: null, boolean, integer, floating point, text, enumeration
// value or any other object. `As<T>` reads it back with .NET-style value conversions
// (between number kinds, to and from text, to boolean); numbers become text and text numbers
// as the runtime writes and reads them (util/InvariantNumber.h), enumerations their names. A
// value that cannot be cast throws InvalidCastError, text that is no number or a number out of
// range throw std::invalid_argument / std::out_of_range.
#include <any>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/messaging/IMessage.h"

class MessageParam {
 public:
  enum class Kind : uint8_t { Null, Bool, Int32, Int64, Float, Double, String, Enum, Object };

  MessageParam() = default;
  MessageParam(std::nullptr_t) {}
  MessageParam(bool v) : kind_(Kind::Bool) { v_.b = v; }
  MessageParam(int32_t v) : kind_(Kind::Int32) { v_.i64 = v; }
  MessageParam(int64_t v) : kind_(Kind::Int64) { v_.i64 = v; }
  MessageParam(float v) : kind_(Kind::Float) { v_.f = v; }
  MessageParam(double v) : kind_(Kind::Double) { v_.d = v; }
  MessageParam(const char* v) : kind_(v ? Kind::String : Kind::Null), text_(v ? v : "") {}
  MessageParam(std::string_view v) : kind_(Kind::String), text_(v) {}
  MessageParam(std::string v) : kind_(Kind::String), text_(std::move(v)) {}
  // An enumeration with a `ToString(E)` of its own (found by argument-dependent look-up) is
  // written as that name; without one, as its number.
  template <class E>
    requires std::is_enum_v<E>
  MessageParam(E v) : kind_(Kind::Enum), enumType_(&typeid(E)) {
    v_.i64 = static_cast<int64_t>(v);
    if constexpr (requires { std::string(ToString(v)); }) text_ = std::string(ToString(v));
  }
  template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_null_pointer_v<T> &&
             !std::is_convertible_v<const T&, std::string_view> &&
             !std::is_same_v<std::remove_cvref_t<T>, MessageParam>)
  MessageParam(T v) : kind_(Kind::Object), object_(std::move(v)) {}

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }

  template <class T>
  T As() const {
    if constexpr (std::is_same_v<T, bool>) {
      return ToBool();
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(ToEnumValue());
    } else if constexpr (std::is_integral_v<T>) {
      constexpr auto kMax = std::numeric_limits<T>::max();
      constexpr int64_t kMax64 = static_cast<uint64_t>(kMax) > static_cast<uint64_t>(INT64_MAX)
                                     ? INT64_MAX
                                     : static_cast<int64_t>(kMax);
      return static_cast<T>(ToInteger(static_cast<int64_t>(std::numeric_limits<T>::min()), kMax64,
                                      sizeof(T) == 8 ? "System.Int64" : "System.Int32"));
    } else if constexpr (std::is_same_v<T, float>) {
      return ToSingle();
    } else if constexpr (std::is_same_v<T, double>) {
      return ToDouble("System.Double");
    } else if constexpr (std::is_same_v<T, std::string>) {
      return ToText();
    } else {
      if (kind_ == Kind::Null) return T{};
      if (kind_ == Kind::Object) {
        if (const T* p = std::any_cast<T>(&object_)) return *p;
      }
      throw InvalidCastError(StoredTypeName(), "object");
    }
  }

  // The stored kind's name in .NET terms, for error texts.
  std::string_view StoredTypeName() const;

 private:
  bool ToBool() const;
  int64_t ToEnumValue() const;
  int64_t ToInteger(int64_t min, int64_t max, std::string_view typeName) const;
  double ToDouble(std::string_view typeName) const;
  float ToSingle() const;
  std::string ToText() const;

  Kind kind_ = Kind::Null;
  union {
    bool b;
    int64_t i64;
    float f;
    double d;
  } v_{};
  const std::type_info* enumType_ = nullptr;
  std::string text_;  // a text, or an enumeration value's name
  std::any object_;
};
