#pragma once
// The animal switch window of the customizer, least form: whether it is open or opening, set by
// its opener (`openOrOpening`), and how often it was opened and closed. No animals are listed,
// chosen or switched.
#include <cstdint>

class UI_Window_AnimalSwitch {
 public:
  inline static bool openOrOpening = false;
  inline static int32_t opens = 0;
  inline static int32_t closes = 0;
  static void Open() {
    ++opens;
    openOrOpening = true;
  }
  static void Close() {
    if (openOrOpening) ++closes;
    openOrOpening = false;
  }
  static void ResetForTests() {
    openOrOpening = false;
    opens = closes = 0;
  }
};
