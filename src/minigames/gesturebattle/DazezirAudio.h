#pragma once
// The gesture battle's sound, least form: the gesture battle's sound calls, each logged as
// "#GestureBattle# sound <name>" and otherwise silent. Not proved here: emitters, music, loops
// and their timing.
#include <cstdint>
#include <string>

namespace MiniGames::DorozuzArorizi {

class DazezirAudio {
 public:
  static void StopAmbientLoops();
  static void HandleLevelChange(int32_t level);
  static void PlayGestureSuccessStinger();
  static void PlayLevelStinger(int32_t level);
  static void PlaySuccessStinger();
  static void PlayDeathStinger();
  static void PauseFloatLoops();
  static void ResumeFloatLoops();
};

}  // namespace MiniGames::DorozuzArorizi
