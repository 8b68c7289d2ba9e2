#pragma once
#include "core/ManagedBehaviour.h"

// A managed behaviour with one static instance per class T, set when it is created and emptied
// when it is destroyed.
template <class T>
class SingletonManagedBehaviour : public ManagedBehaviour {
  KVRT_TYPE(SingletonManagedBehaviour, ManagedBehaviour, "SingletonManagedBehaviour`1")

 public:
  SingletonManagedBehaviour() = default;
  SingletonManagedBehaviour(const SingletonManagedBehaviour& other) = default;

  static T* instance() { return _instance.get(); }

  void SetInstanceInternal() override { _instance = static_cast<T*>(this); }
  void UnsetInstanceInternal() override { _instance = nullptr; }

 private:
  inline static Engine::Ref<T> _instance;
};
