#include "engine/JsonUtility.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

const char* JsonTypeName(const Json& j) { return j.type_name(); }

thread_local JsonUtility::FaultCollector* tCollector = nullptr;

// A field value that does not read: to the collector of this thread, else to the log.
void Fault(std::string_view path, std::string text) {
  if (tCollector) return tCollector->Add(std::string(path), std::move(text));
  Debug::LogWarning("JSON: " + std::string(path) + " " + text);
}

void Refuse(std::string_view path, std::string_view wanted, const Json& j) {
  Fault(path, "wants " + std::string(wanted) + ", not " + JsonTypeName(j) + "; left as it was");
}

}  // namespace

JsonUtility::FaultCollector::FaultCollector() : outer_(tCollector) { tCollector = this; }
JsonUtility::FaultCollector::~FaultCollector() { tCollector = outer_; }

int JsonUtility::NestingDepth(std::string_view text, int cap) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      if (++depth > deepest && (deepest = depth) > cap) return deepest;
    } else if (c == '}' || c == ']') --depth;
  }
  return deepest;
}

namespace {

bool ReadNumber(const Json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}

// An integral value of the text: integers as they are, floats only when whole.
bool ReadInteger(const Json& j, int64_t& sign, uint64_t& magnitude, bool& negative) {
  if (j.is_number_unsigned()) {
    magnitude = j.get<uint64_t>();
    negative = false;
    sign = 0;
    return true;
  }
  if (j.is_number_integer()) {
    sign = j.get<int64_t>();
    negative = sign < 0;
    magnitude = negative ? 0 : static_cast<uint64_t>(sign);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (d != std::floor(d) || std::fabs(d) > 9.0e15) return false;
    sign = static_cast<int64_t>(d);
    negative = sign < 0;
    magnitude = negative ? 0 : static_cast<uint64_t>(sign);
    return true;
  }
  return false;
}

bool Assign(const Json& j, const ValueType& type, void* at, const std::string& path);

bool AssignFloat(const Json& j, float& out, const std::string& path) {
  double d = 0;
  if (!ReadNumber(j, d)) return Refuse(path, "a number", j), false;
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    Fault(path, "is out of range for a float; left as it was");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Components of a vector or quaternion: each present one must be a number.
bool AssignComponents(const Json& j, float* components, const char* const* names, size_t count,
                      const std::string& path) {
  if (!j.is_object()) return Refuse(path, "an object", j), false;
  float staged[4] = {};
  for (size_t i = 0; i < count; ++i) staged[i] = components[i];
  for (size_t i = 0; i < count; ++i) {
    const auto it = j.find(names[i]);
    if (it != j.end() && !AssignFloat(*it, staged[i], path + "." + names[i])) return false;
  }
  for (size_t i = 0; i < count; ++i) components[i] = staged[i];
  return true;
}

void AssignRecord(const Json& j, const MemberTable& table, void* object, const std::string& path) {
  for (const FieldInfo& f : table.Fields()) {
    if (f.hidden || !f.valueType) continue;
    const auto it = j.find(f.name);
    if (it == j.end()) continue;
    Assign(*it, *f.valueType, f.At(object), path.empty() ? std::string(f.name) : path + "." + std::string(f.name));
  }
  // Writable properties through their setters, from their current value (a vector's missing
  // components keep theirs); a field of the same name is read instead.
  for (const PropertyInfo& p : table.Properties()) {
    if (!p.set || !p.valueType || !p.valueType->boxedAddress) continue;
    if (p.valueType->kind == ValueKind::Object || p.valueType->kind == ValueKind::Other) continue;
    const auto it = j.find(p.name);
    if (it == j.end() || table.FindField(p.name)) continue;
    Boxed value = p.get(object);
    void* at = p.valueType->boxedAddress(value);
    if (at && Assign(*it, *p.valueType, at, path.empty() ? std::string(p.name) : path + "." + std::string(p.name)))
      p.set(object, value);
  }
}

bool AssignInteger(const Json& j, const ValueType& type, void* at, const std::string& path) {
  int64_t sign = 0;
  uint64_t magnitude = 0;
  bool negative = false;
  if (!ReadInteger(j, sign, magnitude, negative)) return Refuse(path, "an integer", j), false;
  if (type.kind == ValueKind::UInt) {
    if (negative || !FitsUnsigned(magnitude, type.size)) {
      Fault(path, "is out of range; left as it was");
      return false;
    }
    WriteUnsigned(at, type.size, magnitude);
    return true;
  }
  const bool big = !negative && magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  const int64_t value = negative ? sign : static_cast<int64_t>(magnitude);
  if (big || !FitsSigned(value, type.size)) {
    Fault(path, "is out of range; left as it was");
    return false;
  }
  WriteSigned(at, type.size, value);
  return true;
}

bool AssignList(const Json& j, const ValueType& type, void* at, const std::string& path) {
  if (!j.is_array()) return Refuse(path, "an array", j), false;
  if (!type.makeDefault || !type.moveInto) return false;
  Boxed staged = type.makeDefault();
  void* list = type.boxedAddress(staged);
  type.listResize(list, j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (!Assign(j[i], *type.element, type.listAt(list, i), path + "[" + std::to_string(i) + "]")) {
      Fault(path, "has an unreadable element; left as it was");
      return false;
    }
  type.moveInto(at, list);
  return true;
}

bool Assign(const Json& j, const ValueType& type, void* at, const std::string& path) {
  static const char* const xyzw[] = {"x", "y", "z", "w"};
  switch (type.kind) {
    case ValueKind::Bool:
      if (!j.is_boolean()) return Refuse(path, "a boolean", j), false;
      *static_cast<bool*>(at) = j.get<bool>();
      return true;
    case ValueKind::Int:
    case ValueKind::UInt:
    case ValueKind::Enum:
      return AssignInteger(j, type, at, path);
    case ValueKind::Float:
      return AssignFloat(j, *static_cast<float*>(at), path);
    case ValueKind::Double: {
      double d = 0;
      if (!ReadNumber(j, d)) return Refuse(path, "a number", j), false;
      *static_cast<double*>(at) = d;
      return true;
    }
    case ValueKind::Text:
      if (!j.is_string()) return Refuse(path, "a text", j), false;
      *static_cast<std::string*>(at) = j.get_ref<const std::string&>();
      return true;
    case ValueKind::Vector2:
      return AssignComponents(j, &static_cast<Vector2*>(at)->x, xyzw, 2, path);
    case ValueKind::Vector3:
      return AssignComponents(j, &static_cast<Vector3*>(at)->x, xyzw, 3, path);
    case ValueKind::Quaternion:
      return AssignComponents(j, &static_cast<Quaternion*>(at)->x, xyzw, 4, path);
    case ValueKind::Color: {
      static const char* const rgba[] = {"r", "g", "b", "a"};
      return AssignComponents(j, &static_cast<Color*>(at)->r, rgba, 4, path);
    }
    case ValueKind::Record: {
      if (!j.is_object()) return Refuse(path, "an object", j), false;
      const MemberTable& table = type.record();
      const MemberTable::ReadCheck check = table.readCheck();
      if (!check || !type.copy || !type.boxedAddress || !type.moveInto) {
        AssignRecord(j, table, at, path);
        return true;
      }
      Boxed staged = type.copy(at);
      void* copy = type.boxedAddress(staged);
      AssignRecord(j, table, copy, path);
      std::string error;
      if (!check(copy, error)) {
        Fault(path, error + "; left as it was");
        return false;
      }
      type.moveInto(at, copy);
      return true;
    }
    case ValueKind::List:
      return AssignList(j, type, at, path);
    case ValueKind::Object:
    case ValueKind::Other:
      return true;
  }
  return false;
}

// ---- writing

class Writer {
 public:
  explicit Writer(bool pretty) : pretty_(pretty) {}
  std::string& out() { return out_; }

  void Record(const MemberTable& table, const void* object) {
    Open('{');
    bool first = true;
    for (const FieldInfo& f : table.Fields()) {
      if (f.hidden || !f.valueType || !Writable(*f.valueType)) continue;
      Separator(first);
      Text(f.name);
      out_ += pretty_ ? ": " : ":";
      Value(*f.valueType, f.address(object));
    }
    Close('}', first);
  }

 private:
  static bool Writable(const ValueType& t) { return t.kind != ValueKind::Object && t.kind != ValueKind::Other; }

  void Value(const ValueType& type, const void* at) {
    static const char* const xyzw[] = {"x", "y", "z", "w"};
    switch (type.kind) {
      case ValueKind::Bool: out_ += *static_cast<const bool*>(at) ? "true" : "false"; break;
      case ValueKind::Int:
      case ValueKind::Enum: Number(ReadSigned(at, type.size)); break;
      case ValueKind::UInt: Number(ReadUnsigned(at, type.size)); break;
      case ValueKind::Float: Number(*static_cast<const float*>(at)); break;
      case ValueKind::Double: Number(*static_cast<const double*>(at)); break;
      case ValueKind::Text: Text(*static_cast<const std::string*>(at)); break;
      case ValueKind::Vector2: Components(&static_cast<const Vector2*>(at)->x, xyzw, 2); break;
      case ValueKind::Vector3: Components(&static_cast<const Vector3*>(at)->x, xyzw, 3); break;
      case ValueKind::Quaternion: Components(&static_cast<const Quaternion*>(at)->x, xyzw, 4); break;
      case ValueKind::Color: {
        static const char* const rgba[] = {"r", "g", "b", "a"};
        Components(&static_cast<const Color*>(at)->r, rgba, 4);
        break;
      }
      case ValueKind::Record: Record(type.record(), at); break;
      case ValueKind::List: List(type, at); break;
      case ValueKind::Object:
      case ValueKind::Other: out_ += "null"; break;
    }
  }

  void List(const ValueType& type, const void* at) {
    Open('[');
    bool first = true;
    const size_t count = type.listSize(at);
    for (size_t i = 0; i < count; ++i) {
      Separator(first);
      Value(*type.element, type.listAt(const_cast<void*>(at), i));
    }
    Close(']', first);
  }

  void Components(const float* c, const char* const* names, size_t count) {
    Open('{');
    bool first = true;
    for (size_t i = 0; i < count; ++i) {
      Separator(first);
      Text(names[i]);
      out_ += pretty_ ? ": " : ":";
      Number(c[i]);
    }
    Close('}', first);
  }

  template <class T>
  void Number(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) {
        out_ += "null";  // JSON has no infinities; reading it back leaves the field
        return;
      }
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
    // A whole float keeps its point, so that it reads back as a float (and -0 keeps its sign).
    if constexpr (std::is_floating_point_v<T>)
      if (std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)).find_first_of(".e") == std::string_view::npos)
        out_ += ".0";
  }

  void Text(std::string_view text) {
    out_ += '"';
    for (char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        default:
          if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out_ += "\\u00";
            out_ += hex[c >> 4];
            out_ += hex[c & 15];
          } else {
            out_ += ch;
          }
      }
    }
    out_ += '"';
  }

  void Open(char c) {
    out_ += c;
    ++depth_;
  }
  void Separator(bool& first) {
    if (!first) out_ += ',';
    first = false;
    NewLine();
  }
  void Close(char c, bool empty) {
    --depth_;
    if (!empty) NewLine();
    out_ += c;
  }
  void NewLine() {
    if (!pretty_) return;
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_) * 4, ' ');
  }

  bool pretty_;
  int depth_ = 0;
  std::string out_;
};

}  // namespace

JsonUtility::Outcome JsonUtility::Overwrite(std::string_view json, const MemberTable& table, void* object) {
  if (NestingDepth(json, MaxDepth) > MaxDepth) return Outcome::Unreadable;
  const Json parsed = Json::parse(json, nullptr, false);
  if (parsed.is_discarded()) return Outcome::Unreadable;
  if (!parsed.is_object()) return Outcome::NotAnObject;
  AssignRecord(parsed, table, object, "");
  return Outcome::Read;
}

bool JsonUtility::FromJsonOverwrite(std::string_view json, const MemberTable& table, void* object) {
  if (NestingDepth(json, MaxDepth) > MaxDepth) {
    Debug::LogWarning("JSON: nested deeper than " + std::to_string(MaxDepth) + " for " +
                      std::string(table.typeName()) + "; nothing read");
    return false;
  }
  const Json parsed = Json::parse(json, nullptr, false);
  if (parsed.is_discarded()) {
    Debug::LogWarning("JSON: unreadable text for " + std::string(table.typeName()) + "; nothing read");
    return false;
  }
  if (!parsed.is_object()) {
    Debug::LogWarning("JSON: " + std::string(table.typeName()) + " wants an object, not " + parsed.type_name() +
                      "; nothing read");
    return false;
  }
  AssignRecord(parsed, table, object, "");
  return true;
}

std::string JsonUtility::ToJson(const MemberTable& table, const void* object, bool pretty) {
  Writer writer(pretty);
  writer.Record(table, object);
  return std::move(writer.out());
}

}  // namespace Engine
