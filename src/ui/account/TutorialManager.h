#pragma once
// The tutorial manager, least form: how often the new-player tutorial was asked to load.
#include <cstdint>

class TutorialManager {
 public:
  static void LoadTutorial() { ++loads_; }
  static int32_t Loads() { return loads_; }
  static void ResetForTests() { loads_ = 0; }

 private:
  inline static int32_t loads_ = 0;
};
