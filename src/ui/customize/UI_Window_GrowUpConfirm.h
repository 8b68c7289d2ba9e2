#pragma once
// The grow-up confirmation window, least form: its openings, counted, with the confirm and cancel
// actions of the last one (which a caller's test runs); open from an opening until a closing. No
// window is shown and nothing is pressed by itself.
#include <cstdint>
#include <functional>
#include <utility>

class UI_Window_GrowUpConfirm {
 public:
  inline static int32_t openings = 0;
  inline static std::function<void()> onConfirm, onCancel;

  static void OpenWindow(std::function<void()> confirm, std::function<void()> cancel) {
    ++openings;
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    open_ = true;
  }
  static bool IsOpen() { return open_; }
  static void CloseWindow() { open_ = false; }
  static void Reset() {
    openings = 0;
    onConfirm = onCancel = nullptr;
    open_ = false;
  }

 private:
  inline static bool open_ = false;
};
