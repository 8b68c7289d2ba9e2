#pragma once
// The tip window, least form: its static instance while a tip is up (set by its owner or by
// tests). No tip is shown.
#include "ui/framework/KVRTWindow.h"

class UI_Window_Tip : public KVRTWindow {
  KVRT_TYPE(UI_Window_Tip, KVRTWindow, "UI_Window_Tip")

 public:
  UI_Window_Tip() = default;
  UI_Window_Tip(const UI_Window_Tip& other) : KVRTWindow(other) {}
  static UI_Window_Tip* instance() { return _instance.get(); }
  static void SetInstance(UI_Window_Tip* window) { _instance = window; }

 private:
  inline static Engine::Ref<UI_Window_Tip> _instance;
};
