#pragma once
// The potions and crafting window of the clothing window, least form: whether it is open
// (`isOpen`) and its openings and closings in order ("open", "close", "close at once" for a
// forced close without animation). No potion is listed or used.
#include <string>
#include <vector>

class UI_Window_Potions {
 public:
  inline static bool isOpen = false;
  inline static std::vector<std::string> calls;
  static void Open() {
    calls.emplace_back("open");
    isOpen = true;
  }
  static void Close(bool atOnce) {
    if (!isOpen) return;
    calls.emplace_back(atOnce ? "close at once" : "close");
    isOpen = false;
  }
  static void ResetForTests() {
    isOpen = false;
    calls.clear();
  }
};
