#pragma once
// The egg hatching stage window, least form: its openings and closings, counted, and whether it
// is open (from an opening until a closing). No window is shown, so no hatch button of its own
// calls the stage's `HatchEgg`, and nothing of it hides while the stage reveals.
#include <cstdint>

class DinoEggHatchingStage;

class UI_Window_EggHatchingStage {
 public:
  inline static int32_t openings = 0;
  inline static int32_t closings = 0;

  static void OpenWindow(DinoEggHatchingStage*) {
    ++openings;
    open_ = true;
  }
  static bool IsOpen() { return open_; }
  static void CloseWindow() {
    ++closings;
    open_ = false;
  }
  static void Reset() {
    openings = closings = 0;
    open_ = false;
  }

 private:
  inline static bool open_ = false;
};
