#pragma once
// The in-game photo window, least form: its static instance while open (set by its opener) and
// the photo captures asked of it after the photo camera renders, counted.
class UI_Window_SkarnCam {
 public:
  static UI_Window_SkarnCam* instance() { return instance_; }
  static void SetInstance(UI_Window_SkarnCam* window) { instance_ = window; }
  void PostRender() { ++postRenders; }
  int postRenders = 0;

 private:
  inline static UI_Window_SkarnCam* instance_ = nullptr;
};
