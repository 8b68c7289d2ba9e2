#pragma once
// A window of which only one exists: `instance()` is the window while it is registered (from its
// wake to its destruction), when it is a T.
#include "ui/framework/KVRTWindow.h"

template <class T>
class SingletonUIWindow : public KVRTWindow {
  KVRT_TYPE(SingletonUIWindow, KVRTWindow, "QXL.UI.SingletonUIWindow`1")

 public:
  SingletonUIWindow() = default;
  SingletonUIWindow(const SingletonUIWindow& other) = default;
  static T* instance() { return instance_.get(); }

  void SetInstanceInternal() override {
    if (T* self = dynamic_cast<T*>(this)) instance_ = self;
  }
  void UnsetInstanceInternal() override {
    if (instance_.get() == static_cast<KVRTWindow*>(this)) instance_ = nullptr;
  }

 private:
  inline static Engine::Ref<T> instance_;
};
