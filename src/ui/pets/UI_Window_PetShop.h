#pragma once
// The pet shop window, least form: whether one is open (set by tests) and the loading indicator
// switches asked of it, in order.
#include <vector>

class UI_Window_PetShop {
 public:
  static bool IsOpen() { return open; }
  static void Loading(bool on) { loadingCalls.push_back(on); }
  inline static bool open = false;
  inline static std::vector<bool> loadingCalls;
};
