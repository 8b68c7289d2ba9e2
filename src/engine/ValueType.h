#pragma once
// What a member table knows of a value's type: its kind, and for records, lists and
// enumerations what is needed to walk into it without knowing the C++ type. The JSON utility and
// the text parser of console arguments read values through it.
//
// A descriptor is made once per C++ type (ValueTypeOf<T>() in engine/MemberTableBuilder.h) and
// lives for the process. Addresses are plain pointers to a value of the described type.
// Threads: the descriptors are constant; reading one is safe from any thread.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <any>
#include <typeinfo>

namespace Engine {

using Boxed = std::any;

class MemberTable;
class Object;

enum class ValueKind : uint8_t {
  Bool,
  Int,     // signed integers of `size` bytes
  UInt,    // unsigned integers of `size` bytes
  Float,
  Double,
  Text,    // std::string, UTF-8
  Vector2,
  Vector3,
  Quaternion,
  Color,   // four floats "r", "g", "b", "a"
  Enum,    // stored as an integer of `size` bytes (signed); names in TypeRegistry::FindEnum(*type)
  Record,  // a class with a member table
  List,    // std::vector of `element`
  Object,  // a handle to an engine object (Ref<T>)
  Other,   // anything else: kept boxed, not read or written as data
};

struct ValueType {
  ValueKind kind = ValueKind::Other;
  const std::type_info* type = nullptr;
  size_t size = 0;
  // Record: the member table, reached lazily so that a record may hold a list of itself.
  const MemberTable& (*record)() = nullptr;
  const ValueType* element = nullptr;  // List
  // A boxed value-initialised value, and the address of the value inside such a box.
  Boxed (*makeDefault)() = nullptr;
  void* (*boxedAddress)(Boxed& box) = nullptr;
  // A boxed copy of the value at `from` (copyable types).
  Boxed (*copy)(const void* from) = nullptr;
  // Moves the value at `from` into the one at `to` (both of this type).
  void (*moveInto)(void* to, void* from) = nullptr;
  // Lists: element count, resize (new elements value-initialised) and element address.
  size_t (*listSize)(const void* list) = nullptr;
  void (*listResize)(void* list, size_t count) = nullptr;
  void* (*listAt)(void* list, size_t index) = nullptr;
  // Object handles: points the handle at `address` to `object` (none clears it); false, leaving
  // it, when the object is not of the handle's type.
  bool (*setObject)(void* address, Object* object) = nullptr;
  // The object the handle at `address` points to, or nullptr.
  Object* (*getObject)(const void* address) = nullptr;
};

// Integers of 1 to 8 bytes read and written through an address, for the Int, UInt and Enum kinds.
int64_t ReadSigned(const void* address, size_t size);
uint64_t ReadUnsigned(const void* address, size_t size);
void WriteSigned(void* address, size_t size, int64_t value);
void WriteUnsigned(void* address, size_t size, uint64_t value);
// True when `value` fits an integer of `size` bytes of the given signedness.
bool FitsSigned(int64_t value, size_t size);
bool FitsUnsigned(uint64_t value, size_t size);

}  // namespace Engine
