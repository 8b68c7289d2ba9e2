#pragma once
// The first-play window, least form: the openings asked of it, each with its flag, in order, and
// whether the window exists (a plain value its opener or a test sets).
#include <cstdint>
#include <vector>

// Its den theme picker, least form: whether it is open and the themes selected, in order (a
// plain value and list its opener or a test reads). No preset den items are placed.
class UI_Window_FirstPlayerExperience_DenThemeSelection {
 public:
  enum class Theme : int32_t { None = 0, Creator = 1, Dreamer = 2, Adventurer = 3, Builder = 4 };
  inline static bool IsOpen = false;
  static void SetTheme(Theme theme) { Themes().push_back(theme); }
  static std::vector<Theme>& Themes() {
    static std::vector<Theme> themes;
    return themes;
  }
};

class UI_Window_FirstPlayerExperience {
 public:
  inline static bool exists = false;
  static void OpenWindow(bool flag) { Openings().push_back(flag); }
  static std::vector<bool>& Openings() {
    static std::vector<bool> openings;
    return openings;
  }
};
