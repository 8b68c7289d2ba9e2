#include "engine/MemberTable.h"

#include <utility>

#include "engine/MemberTableBuilder.h"

namespace Engine {

MemberTable::MemberTable(std::string_view typeName, const MemberTable* base, std::vector<FieldInfo> fields,
                         size_t ownFields, std::vector<MethodInfo> methods, AttributeList attributes)
    : typeName_(typeName),
      base_(base),
      fields_(std::move(fields)),
      ownFields_(ownFields),
      methods_(std::move(methods)),
      attributes_(std::move(attributes)) {}

const FieldInfo* MemberTable::FindField(std::string_view name) const {
  for (const FieldInfo& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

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

bool InDeclarationOrder(const MemberTable& table, const void* object) {
  const char* last = nullptr;
  for (const FieldInfo& f : table.OwnFields()) {
    const char* at = static_cast<const char*>(f.address(object));
    if (last && at <= last) return false;
    last = at;
  }
  return true;
}

}  // namespace Engine
