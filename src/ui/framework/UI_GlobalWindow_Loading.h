#pragma once
// The loading window with a progress bar, least form: its static instance and the bar's target
// and shown values (0 to 100).
#include "ui/framework/UI_Window.h"

class UI_GlobalWindow_Loading : public UI_Window {
  KVRT_TYPE(UI_GlobalWindow_Loading, UI_Window, "UI_GlobalWindow_Loading")

 public:
  static UI_GlobalWindow_Loading* instance() { return instance_.get(); }
  // Sets the target progress; 0 also resets the shown progress.
  void SetProgress(float progress) {
    target_ = progress;
    if (progress == 0) shown_ = 0;
  }
  float targetProgress() const { return target_; }
  float shownProgress() const { return shown_; }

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
  float target_ = 0;
  float shown_ = 0;
  inline static Engine::Ref<UI_GlobalWindow_Loading> instance_;
};
