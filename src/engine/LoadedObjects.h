#pragma once
// Every live engine object, found by kind: scene objects active or not, templates, assets held
// only by other objects, objects kept across loads. And their memory sizes (Object::MemorySize),
// totalled by kind, for the memory reporter.
//
// Objects enter the list when made and leave it when their memory goes; the list's order is not
// the order of making. Threads: main thread only, like the objects (the list itself is guarded,
// so that an object freed on a worker at shut-down does not corrupt it).
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace Engine {

class LoadedObjects {
 public:
  // Every live object that is of `kind` or derives from it.
  static std::vector<Object*> FindAll(const TypeInfo& kind);
  template <class T>
  static std::vector<T*> FindAll() {
    const std::vector<Object*> all = FindAll(T::StaticType());
    std::vector<T*> found;
    found.reserve(all.size());
    for (Object* o : all) found.push_back(static_cast<T*>(o));
    return found;
  }

  struct KindTotal {
    std::string_view kind;  // the full name of the objects' own type
    size_t count = 0;
    size_t bytes = 0;
  };
  // Live objects of `kind` or below it, grouped by their own type, largest total first (ties by
  // name).
  static std::vector<KindTotal> TotalsByKind(const TypeInfo& kind = Object::StaticType());
  static size_t TotalBytes(const TypeInfo& kind = Object::StaticType());

 private:
  static void Enter(Object* object);
  static void Leave(Object* object);
  friend class Object;
};

}  // namespace Engine
