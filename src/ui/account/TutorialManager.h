#pragma once
// The tutorial manager, least form: how often the new-player tutorial was asked to load, and
// whether a tutorial manager exists and its tutorial has ended (plain values the tutorial sets).
#include <cstdint>

class TutorialManager {
 public:
  static void LoadTutorial() { ++loads_; }
  static int32_t Loads() { return loads_; }
  static void ResetForTests() {
    loads_ = 0;
    exists = false;
    _tutorialEnded = false;
  }
  inline static bool exists = false;
  inline static bool _tutorialEnded = false;

 private:
  inline static int32_t loads_ = 0;
};
