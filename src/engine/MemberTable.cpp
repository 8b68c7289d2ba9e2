/*
 * Finds the fields, methods and properties of a class by name, reaches them through the functions
 * stored in their entries, and turns text into typed values. The vectors hold the class's own
 * entries before the inherited ones, so a plain scan that stops at the first match lets a derived
 * member win over its base's. Type checks happen inside the stored functions. Text arguments take
 * one step more: ParseValue writes them into boxes of the exact parameter types, and those boxes
 * then go down the same path as ready-made ones.
 */
#include "engine/MemberTable.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "engine/AsciiText.h"
#include "engine/Log.h"
#include "engine/MemberTableBuilder.h"
#include "engine/TypeInfo.h"
#include "engine/TypeRegistry.h"

namespace Engine {

MemberTable::MemberTable(std::string_view typeName, const MemberTable* base, std::vector<FieldInfo> fields,
                         size_t ownFields, std::vector<MethodInfo> methods, AttributeList attributes)
    : typeName_(typeName),
      base_(base),
      fields_(std::move(fields)),
      ownFields_(ownFields),
      methods_(std::move(methods)),
      attributes_(std::move(attributes)) {
  // Marks a later field whose name an earlier one already has. With own fields id, name and an
  // inherited id, index 2 matches index 0 and becomes hidden, the same entry FindField would pass
  // over. The inner loop stops at the first match, and a field already hidden in the base's table
  // stays so.
  for (size_t i = 0; i < fields_.size(); ++i)
    for (size_t j = 0; j < i && !fields_[i].hidden; ++j) fields_[i].hidden = fields_[j].name == fields_[i].name;
}

const FieldInfo* MemberTable::FindField(std::string_view name) const {
  for (const FieldInfo& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

// The name alone decides: of two methods listed under one name, the first is found whatever the
// arguments are.
const MethodInfo* MemberTable::FindMethod(std::string_view name) const {
  for (const MethodInfo& m : methods_)
    if (m.name == name) return &m;
  return nullptr;
}

bool MemberTable::SetField(void* object, std::string_view name, const Boxed& value) const {
  const FieldInfo* f = FindField(name);
  return f && f->set(object, value);
}

Boxed MemberTable::GetField(const void* object, std::string_view name) const {
  const FieldInfo* f = FindField(name);
  return f ? f->get(object) : Boxed();
}

Boxed MemberTable::Invoke(void* object, std::string_view name, std::span<const Boxed> arguments) const {
  const MethodInfo* m = FindMethod(name);
  if (!m) throw MemberAccessError(std::string(typeName_) + " has no method " + std::string(name));
  return m->invoke(object, arguments);
}

std::string_view MemberTable::shortName() const { return TypeInfo::ShortName(typeName_); }

// Compares tables by address, which works because StaticMembers keeps a single table for each
// class.
bool MemberTable::Is(const MemberTable& other) const {
  for (const MemberTable* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

const PropertyInfo* MemberTable::FindProperty(std::string_view name) const {
  for (const PropertyInfo& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

Boxed MemberTable::InvokeWithText(void* object, std::string_view name, std::span<const std::string> arguments) const {
  const MethodInfo* m = FindMethod(name);
  if (!m) throw MemberAccessError(std::string(typeName_) + " has no method " + std::string(name));
  // Checked before the loop, which uses the argument index on parameterTypes.
  if (arguments.size() != m->parameterTypes.size())
    throw MemberAccessError(std::string(name) + " takes " + std::to_string(m->parameterTypes.size()) +
                            " arguments, not " + std::to_string(arguments.size()));
  std::vector<Boxed> boxed;
  boxed.reserve(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    const ValueType& type = *m->parameterTypes[i];
    // The default value gives the box storage of exactly the parameter's type, which the method's
    // invoke later demands. ParseValue then overwrites it in place. All arguments are read before
    // the call, so one bad text means the method does not run at all.
    Boxed value = type.makeDefault ? type.makeDefault() : Boxed();
    if (!type.boxedAddress || !ParseValue(arguments[i], type, type.boxedAddress(value)))
      throw MemberAccessError("argument " + std::to_string(i) + " of " + std::string(name) + " does not read \"" +
                              arguments[i] + "\"");
    boxed.push_back(std::move(value));
  }
  return m->invoke(object, boxed);
}

// Defined here so that the MethodsWithAttribute template in the header does not need the log
// header.
void MemberTable::LogMemberError(std::string_view message) { Debug::LogError(message); }

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // from_chars accepts neither leading space nor a plus sign, so both are taken off first.
  text = TrimAsciiSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be used up: for "12abc" the parse succeeds but stops at the "a", so ptr is
  // not end and the answer is false. By then out already holds 12, which is why callers parse into
  // a local and store it only after success.
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool ParseValue(std::string_view text, const ValueType& type, void* address) {
  switch (type.kind) {
    case ValueKind::Bool: {
      const std::string lower = ToLowerAscii(TrimAsciiSpace(text));
      if (lower != "true" && lower != "false" && lower != "1" && lower != "0") return false;
      *static_cast<bool*>(address) = lower == "true" || lower == "1";
      return true;
    }
    case ValueKind::Int: {
      int64_t v = 0;
      // Read at 64 bits, then checked against the real size before the narrower write.
      if (!ParseNumber(text, v) || !FitsSigned(v, type.size)) return false;
      WriteSigned(address, type.size, v);
      return true;
    }
    case ValueKind::UInt: {
      uint64_t v = 0;
      if (!ParseNumber(text, v) || !FitsUnsigned(v, type.size)) return false;
      WriteUnsigned(address, type.size, v);
      return true;
    }
    case ValueKind::Float: {
      float v = 0;
      // from_chars also reads "inf" and "nan"; these are refused here.
      if (!ParseNumber(text, v) || !std::isfinite(v)) return false;
      *static_cast<float*>(address) = v;
      return true;
    }
    case ValueKind::Double: {
      double v = 0;
      if (!ParseNumber(text, v) || !std::isfinite(v)) return false;
      *static_cast<double*>(address) = v;
      return true;
    }
    case ValueKind::Text:
      *static_cast<std::string*>(address) = std::string(text);
      return true;
    case ValueKind::Enum: {
      int64_t v = 0;
      // A name is tried before a number. An enumeration without a registered table can still be
      // given as a number.
      if (const EnumInfo* e = TypeRegistry::FindEnum(*type.type); e && e->ValueOf(TrimAsciiSpace(text))) {
        v = *e->ValueOf(TrimAsciiSpace(text));
      } else if (!ParseNumber(text, v) || !FitsSigned(v, type.size)) {
        return false;
      }
      WriteSigned(address, type.size, v);
      return true;
    }
    // Vectors, colours, lists, records and object references have no text form here, so
    // InvokeWithText throws for a parameter of such a type.
    default:
      return false;
  }
}

bool InDeclarationOrder(const MemberTable& table, const void* object) {
  const char* last = nullptr;
  for (const FieldInfo& f : table.OwnFields()) {
    const char* at = static_cast<const char*>(f.address(object));
    // Addresses must strictly increase: offsets 0, 8, 4 fail at the third field. A table with
    // fewer than two own fields passes.
    if (last && at <= last) return false;
    last = at;
  }
  return true;
}

}  // namespace Engine
