#pragma once
// A small type-info record per class in place of reflection: short name, full name
// ("Ns.Name", nested classes joined by "+") and the base-type chain.
// Threads: the records are constant and may be read from any thread.
#include <string_view>

namespace Engine {

struct TypeInfo {
  std::string_view fullName;  // "Ns.Outer+Inner"
  const TypeInfo* base;       // nullptr for a root
  std::string_view name;      // short name: the part after the last '.' or '+'

  constexpr TypeInfo(std::string_view full, const TypeInfo* baseType)
      : fullName(full), base(baseType), name(ShortName(full)) {}

  // True when this is `other` or derives from it.
  bool Is(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }

  static constexpr std::string_view ShortName(std::string_view full) {
    const auto pos = full.find_last_of(".+");
    return pos == std::string_view::npos ? full : full.substr(pos + 1);
  }
};

}  // namespace Engine

// Declares the type-info of a class root (a polymorphic class with no recorded base).
#define KVRT_TYPE_ROOT(Self, FullName)                                             \
 public:                                                                           \
  static const ::Engine::TypeInfo& StaticType() {                                  \
    static constexpr ::Engine::TypeInfo info{FullName, nullptr};                   \
    return info;                                                                   \
  }                                                                                \
  virtual const ::Engine::TypeInfo& GetType() const { return StaticType(); }       \
                                                                                   \
 private:

// Declares the type-info of a class derived from Base (which declared its own).
#define KVRT_TYPE(Self, Base, FullName)                                            \
 public:                                                                           \
  static const ::Engine::TypeInfo& StaticType() {                                  \
    static const ::Engine::TypeInfo info{FullName, &Base::StaticType()};           \
    return info;                                                                   \
  }                                                                                \
  const ::Engine::TypeInfo& GetType() const override { return StaticType(); }      \
                                                                                   \
 private:
