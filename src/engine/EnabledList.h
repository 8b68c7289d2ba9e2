#pragma once
// The enabled members of a component kind in the order they were enabled, for the stages that
// step them (the component adds itself in OnEnable and leaves in OnDisable and its destructor).
#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
class EnabledList {
 public:
  static std::vector<T*>& Get() {
    static std::vector<T*> list;
    return list;
  }
  static void Add(T* t) {
    auto& l = Get();
    if (std::find(l.begin(), l.end(), t) == l.end()) l.push_back(t);
  }
  static void Remove(T* t) { std::erase(Get(), t); }
};

}  // namespace Engine
