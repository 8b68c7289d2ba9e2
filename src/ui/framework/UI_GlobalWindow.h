#pragma once
// A canvas window with a static instance of its class T, set at wake and cleared when it goes.
// Global windows are never destroyed on close: a template that says so is corrected at start.
#include "core/logging/Dbg.h"
#include "ui/framework/UI_Window.h"

template <class T>
class UI_GlobalWindow : public UI_Window {
  KVRT_TYPE(UI_GlobalWindow, UI_Window, "UI_GlobalWindow`1")

 public:
  UI_GlobalWindow() = default;
  UI_GlobalWindow(const UI_GlobalWindow&) = default;

  static T* instance() { return instance_.get(); }

  void SetInstanceInternal() override {
    UI_Window::SetInstanceInternal();
    if (GetType().Is(T::StaticType())) instance_ = static_cast<T*>(this);
  }
  void UnsetInstanceInternal() override {
    UI_Window::UnsetInstanceInternal();
    if (instance_.get() == static_cast<UI_Window*>(this)) instance_ = nullptr;
  }

 protected:
  void Start() override {
    UI_Window::Start();
    if (_destroyOnClose) {
      Dbg::LogError("Global Windows Should not Destroy OnClose. Correcting");
      _destroyOnClose = false;
    }
  }

 private:
  inline static Engine::Ref<T> instance_;
};
