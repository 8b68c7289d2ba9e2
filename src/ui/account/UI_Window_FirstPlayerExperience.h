#pragma once
// The first-play window, least form: the openings asked of it, each with its flag, in order, and
// whether the window exists (a plain value its opener or a test sets).
#include <vector>

class UI_Window_FirstPlayerExperience {
 public:
  inline static bool exists = false;
  static void OpenWindow(bool flag) { Openings().push_back(flag); }
  static std::vector<bool>& Openings() {
    static std::vector<bool> openings;
    return openings;
  }
};
