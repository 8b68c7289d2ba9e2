/*
 * Converts a stored parameter to the type that As<T> asks for, switching on the stored kind. Bool,
 * the integer kinds and enumerations need no parsing, while text goes through the Invariant
 * parsers. The exception type matters: GetParam catches InvalidCastError and returns a default,
 * but lets out_of_range and invalid_argument reach its caller. Parser overflow is therefore
 * rethrown as out_of_range with the target type's name.
 */
#include "core/messaging/MessageParam.h"

#include <cmath>
#include <stdexcept>

#include "engine/AsciiText.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace {

// Being noreturn lets the catch blocks below end here without a return or a fall into the next
// case.
[[noreturn]] void ThrowOverflow(std::string_view typeName) {
  throw std::out_of_range("Value was either too large or too small for " + std::string(typeName) + ".");
}

}  // namespace

std::string_view MessageParam::StoredTypeName() const {
  switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Bool: return "System.Boolean";
    case Kind::Int32: return "System.Int32";
    case Kind::Int64: return "System.Int64";
    case Kind::Float: return "System.Single";
    case Kind::Double: return "System.Double";
    case Kind::String: return "System.String";
    case Kind::Enum: return enumType_ ? std::string_view(enumType_->name()) : "System.Enum";
    case Kind::Object: return object_.type().name();
  }
  return "object";
}

// Numbers are true unless zero, so NaN is true. Text must be a word: " true " gives true, but "1"
// throws.
bool MessageParam::ToBool() const {
  switch (kind_) {
    case Kind::Bool: return v_.b;
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Enum: return v_.i64 != 0;
    case Kind::Float: return v_.f != 0.0f;
    case Kind::Double: return v_.d != 0.0;
    case Kind::String: {
      const std::string_view t = TextUtf16::Trim(text_);
      if (Engine::EqualsIgnoreAsciiCase(t, "True")) return true;
      if (Engine::EqualsIgnoreAsciiCase(t, "False")) return false;
      throw std::invalid_argument("String '" + text_ + "' was not recognized as a valid Boolean.");
    }
    default: throw InvalidCastError(StoredTypeName(), "System.Boolean");
  }
}

int64_t MessageParam::ToEnumValue() const {
  switch (kind_) {
    case Kind::Bool: return v_.b ? 1 : 0;
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Enum: return v_.i64;
    case Kind::Null:
    case Kind::Object: throw InvalidCastError(StoredTypeName(), "System.Enum");
    // Floating point and text are refused even when they hold a whole number or a valid name. This
    // is not an InvalidCastError, so GetParam passes it on.
    default:
      throw std::invalid_argument(
          "The value passed in must be an enum base or an underlying type for an enum, such as an Int32.");
  }
}

int64_t MessageParam::ToInteger(int64_t min, int64_t max, std::string_view typeName) const {
  int64_t value = 0;
  switch (kind_) {
    case Kind::Bool: return v_.b ? 1 : 0;
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Enum: value = v_.i64; break;
    case Kind::Float:
    case Kind::Double: {
      // Rounded half to even, as .NET's conversions do.
      const double d = std::nearbyint(kind_ == Kind::Float ? static_cast<double>(v_.f) : v_.d);
      // Written as a negated range so that NaN fails it. For Int32 the upper bound is
      // 2147483648.0, exclusive: 2147483647.4 rounds down and passes, 2147483647.5 rounds up and
      // throws. For Int64 the maximum already becomes 2^63 as a double and adding 1.0 changes
      // nothing, so the strict comparison keeps the cast below in range.
      if (!(d >= static_cast<double>(min) && d < static_cast<double>(max) + 1.0)) ThrowOverflow(typeName);
      value = static_cast<int64_t>(d);
      break;
    }
    case Kind::String:
      try {
        value = Invariant::ParseInt64(text_);
      } catch (const Invariant::OverflowError&) {
        ThrowOverflow(typeName);
      }
      break;
    default: throw InvalidCastError(StoredTypeName(), typeName);
  }
  // Catches stored integers and parsed text too wide for the target, such as 3000000000 read as an
  // Int32.
  if (value < min || value > max) ThrowOverflow(typeName);
  return value;
}

double MessageParam::ToDouble(std::string_view typeName) const {
  switch (kind_) {
    case Kind::Bool: return v_.b ? 1.0 : 0.0;
    case Kind::Int32:
    case Kind::Int64:
    // Integers beyond 2^53 may lose their last digits: 9007199254740993 becomes 9007199254740992.
    case Kind::Enum: return static_cast<double>(v_.i64);
    case Kind::Float: return v_.f;
    case Kind::Double: return v_.d;
    case Kind::String:
      try {
        return Invariant::ParseDouble(text_);
      } catch (const Invariant::OverflowError&) {
        ThrowOverflow(typeName);
      }
    default: throw InvalidCastError(StoredTypeName(), typeName);
  }
}

float MessageParam::ToSingle() const {
  if (kind_ == Kind::Float) return v_.f;
  if (kind_ != Kind::String) return static_cast<float>(ToDouble("System.Single"));
  try {
    // Parsed straight to single precision, since going through double could round twice.
    return Invariant::ParseSingle(text_);
  } catch (const Invariant::OverflowError&) {
    ThrowOverflow("System.Single");
  }
}

std::string MessageParam::ToText() const {
  switch (kind_) {
    // Null reads as empty text, so the caller cannot tell the two apart.
    case Kind::Null: return {};
    case Kind::String: return text_;
    case Kind::Bool: return Invariant::ToString(v_.b);
    case Kind::Int32:
    case Kind::Int64: return Invariant::ToString(v_.i64);
    // The name is present only if the enumeration has its own ToString; otherwise a value of 3 is
    // written as its number.
    case Kind::Enum: return text_.empty() ? Invariant::ToString(v_.i64) : text_;
    case Kind::Float: return Invariant::ToString(v_.f);
    case Kind::Double: return Invariant::ToString(v_.d);
    default: throw InvalidCastError(StoredTypeName(), "System.String");
  }
}
