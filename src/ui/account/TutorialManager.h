#pragma once
// The tutorial manager, least form: how often the new-player tutorial was asked to load, whether
// it should be offered (`ShouldPlayTutorial`) and the world behind the progress screen
// (`LoadScreenInfoVelmora`); whether a tutorial manager exists and its tutorial has ended (plain
// values the tutorial sets).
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
  // False when account flag bit 6 of "20515" is set, the debug setting "19567" is off, the
  // tutorial is done or the player is in the new-onboarding test "55451".
  static bool ShouldPlayTutorial();
  // Shows the progress screen, then loads the world level "1446".
  static void LoadScreenInfoVelmora();
  inline static bool exists = false;
  inline static bool _tutorialEnded = false;

 private:
  inline static int32_t loads_ = 0;
};
