#pragma once
#include "core/ManagerBase.h"

// Base of the game's feature managers: one static `instance()` per manager class T, filled when
// the manager registers and emptied when it is de-initialised.
template <class T>
class SingletonManagerBase : public ManagerBase {
  KVRT_TYPE(SingletonManagerBase, ManagerBase, "SingletonManagerBase`1")

 public:
  SingletonManagerBase() = default;
  SingletonManagerBase(const SingletonManagerBase& other) = default;

  static T* instance() { return instance_.get(); }

 protected:
  void AssignInstanceSlots(ManagerBase* value) override {
    ManagerBase::AssignInstanceSlots(value);
    instance_ = static_cast<T*>(value);
  }

 private:
  inline static Engine::Ref<T> instance_;
};
