#pragma once
// State of the current runtime that a static facade reads (device services, input...): made on
// first use, registered as a frame service and deleted when the runtime ends. Include it from
// .cpp files only.
#include "engine/Runtime.h"

namespace Engine {

template <class T>
class RuntimeService : public FrameService {
 public:
  // The current runtime's instance, made on first use.
  static T& Get() {
    if (!instance_) {
      instance_ = new T();
      Runtime::Current().AddFrameService(instance_);
    }
    return *instance_;
  }
  // nullptr before first use.
  static T* Existing() { return instance_; }

  void OnFrame() override {}
  void OnRuntimeDestroyed() override {
    T* self = instance_;
    instance_ = nullptr;
    delete self;
  }

  // Runs a caller's callback; an exception is logged and the service goes on.
  template <class Fn>
  static void CallGuarded(Fn&& fn) {
    try {
      fn();
    } catch (...) {
      Runtime::Current().ReportException(std::current_exception(), nullptr);
    }
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace Engine
