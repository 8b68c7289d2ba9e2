#pragma once
// The world HUD window, least form: its static instance and the skin template of the second
// standard button look.
#include "ui/framework/UI_Window.h"

class UI_HUD : public UI_Window {
  KVRT_TYPE(UI_HUD, UI_Window, "UI_HUD")

 public:
  static UI_HUD* instance() { return instance_.get(); }
  Engine::Ref<Engine::GameObject> skinButtonMaster2;

 protected:
  void Awake() override {
    UI_Window::Awake();
    instance_ = this;
  }
  void OnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
    UI_Window::OnDestroy();
  }

 private:
  inline static Engine::Ref<UI_HUD> instance_;
};
