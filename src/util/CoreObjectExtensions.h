#pragma once
// Copies of serialisable values through the engine's JSON utility (engine/JsonUtility.h): the
// value is written as JSON by its member table and read back, so only the table's fields are
// copied. Main thread only.
#include <memory>

#include "engine/JsonUtility.h"

class CoreObjectExtensions {
 public:
  // None for none; otherwise a new T holding the value's serialisable fields.
  template <class T>
  static std::shared_ptr<T> CloneThroughJson(const T* value) {
    if (!value) return nullptr;
    auto copy = std::make_shared<T>();
    Engine::JsonUtility::FromJsonOverwrite(Engine::JsonUtility::ToJson(*value), *copy);
    return copy;
  }
  // Overwrites the target's serialisable fields with the source's; the target keeps its identity
  // and its other fields. Nothing when either is none.
  template <class T>
  static void CloneThroughJsonWithOverwrite(const T* source, T* target) {
    if (!source || !target) return;
    Engine::JsonUtility::FromJsonOverwrite(Engine::JsonUtility::ToJson(*source), *target);
  }
};
