#include "core/messaging/MessageParam.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

[[noreturn]] void ThrowFormat() { throw std::invalid_argument("Input string was not in a correct format."); }

[[noreturn]] void ThrowOverflow(std::string_view typeName) {
  throw std::out_of_range("Value was either too large or too small for " + std::string(typeName) + ".");
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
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

bool MessageParam::ToBool() const {
  switch (kind_) {
    case Kind::Bool: return v_.b;
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Enum: return v_.i64 != 0;
    case Kind::Float: return v_.f != 0.0f;
    case Kind::Double: return v_.d != 0.0;
    case Kind::String: {
      const std::string_view t = Trim(text_);
      if (EqualsIgnoreCase(t, "True")) return true;
      if (EqualsIgnoreCase(t, "False")) return false;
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
      if (!(d >= static_cast<double>(min) && d < static_cast<double>(max) + 1.0)) ThrowOverflow(typeName);
      value = static_cast<int64_t>(d);
      break;
    }
    case Kind::String: {
      std::string_view t = Trim(text_);
      if (!t.empty() && t.front() == '+') t.remove_prefix(1);
      if (t.empty()) ThrowFormat();
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
      if (ec == std::errc::result_out_of_range) ThrowOverflow(typeName);
      if (ec != std::errc() || end != t.data() + t.size()) ThrowFormat();
      break;
    }
    default: throw InvalidCastError(StoredTypeName(), typeName);
  }
  if (value < min || value > max) ThrowOverflow(typeName);
  return value;
}

double MessageParam::ToDouble(std::string_view typeName) const {
  switch (kind_) {
    case Kind::Bool: return v_.b ? 1.0 : 0.0;
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Enum: return static_cast<double>(v_.i64);
    case Kind::Float: return v_.f;
    case Kind::Double: return v_.d;
    case Kind::String: {
      std::string_view t = Trim(text_);
      if (!t.empty() && t.front() == '+') t.remove_prefix(1);
      double value = 0.0;
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
      if (ec == std::errc::result_out_of_range) ThrowOverflow(typeName);
      if (t.empty() || ec != std::errc() || end != t.data() + t.size()) ThrowFormat();
      return value;
    }
    default: throw InvalidCastError(StoredTypeName(), typeName);
  }
}

std::string MessageParam::ToText() const {
  char buffer[64];
  switch (kind_) {
    case Kind::Null: return {};
    case Kind::String: return text_;
    case Kind::Bool: return v_.b ? "True" : "False";
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Enum: return std::to_string(v_.i64);
    case Kind::Float: {
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, v_.f);
      return std::string(buffer, r.ptr);
    }
    case Kind::Double: {
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, v_.d);
      return std::string(buffer, r.ptr);
    }
    default: throw InvalidCastError(StoredTypeName(), "System.String");
  }
}
