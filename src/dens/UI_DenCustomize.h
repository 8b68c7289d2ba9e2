#pragma once
// The den customiser ("UI_Window_DenCustomize"), least form: `Open` asks the window manager for
// the window by name and records the menu it was asked for; `instance` is the window while it is
// up. No decorating, item grids, hot spots or menus are shown.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/KVRTWindow.h"

class UI_DenCustomize : public KVRTWindow {
  KVRT_TYPE(UI_DenCustomize, KVRTWindow, "UI_DenCustomize")

 public:
  static constexpr const char* _windowId = "UI_Window_DenCustomize";
  enum class Menu : int32_t { Furniture = 0, Switch = 1 };

  UI_DenCustomize() = default;
  UI_DenCustomize(const UI_DenCustomize& other) : KVRTWindow(other) {}

  static UI_DenCustomize* instance() { return _instance.get(); }
  static void SetInstance(UI_DenCustomize* window) { _instance = window; }
  using KVRTWindow::Open;
  static void Open(Menu inStartMenu);
  // The menus asked of `Open`, in order (reset by ResetOpenings).
  static const std::vector<Menu>& Openings() { return _openings; }
  static void ResetOpenings() { _openings.clear(); }
  bool isVisible = false;

 private:
  inline static Engine::Ref<UI_DenCustomize> _instance;
  inline static std::vector<Menu> _openings;
};
