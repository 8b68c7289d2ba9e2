#pragma once
#include "core/ManagerBase.h"

// Base of the framework managers: one static `coreInstance()` per manager class T, filled when
// the manager registers and emptied when it is de-initialised.
template <class T>
class CoreManagerBase : public ManagerBase {
  KVRT_TYPE(CoreManagerBase, ManagerBase, "CoreManagerBase`1")

 public:
  CoreManagerBase() = default;
  CoreManagerBase(const CoreManagerBase& other) = default;

  static T* coreInstance() { return coreInstance_.get(); }

 protected:
  void AssignInstanceSlots(ManagerBase* value) override {
    ManagerBase::AssignInstanceSlots(value);
    coreInstance_ = static_cast<T*>(value);
  }

 private:
  inline static Engine::Ref<T> coreInstance_;
};
