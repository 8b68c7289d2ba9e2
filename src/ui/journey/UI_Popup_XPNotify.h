#pragma once
// The pack XP popup ("UI_Popup_XPNotify"), least form: a window with its static instance, opened
// by name with the update it shows.
#include <memory>

#include "ui/framework/KVRTWindow.h"

class PackPointUpdateMessage;

class UI_Popup_XPNotify : public KVRTWindow {
  KVRT_TYPE(UI_Popup_XPNotify, KVRTWindow, "UI_Popup_XPNotify")

 public:
  static constexpr const char* _windowId = "UI_Popup_XPNotify";
  UI_Popup_XPNotify() = default;
  UI_Popup_XPNotify(const UI_Popup_XPNotify& other) = default;
  static UI_Popup_XPNotify* instance() { return instance_.get(); }
  static void OpenWindow(std::shared_ptr<PackPointUpdateMessage> update);
  std::shared_ptr<PackPointUpdateMessage> update;

 protected:
  void MAwake() override {
    KVRTWindow::MAwake();
    instance_ = this;
  }
  void MOnDestroy() override {
    if (instance_.get() == this) instance_ = nullptr;
    KVRTWindow::MOnDestroy();
  }

 private:
  inline static Engine::Ref<UI_Popup_XPNotify> instance_;
};
