#pragma once
// The music of worn suits, least form: the suits whose music was started and stopped, in order
// ("start <set def id>", "stop <set def id>"); a start answers `startAnswer`.
#include <string>
#include <vector>

class SuitAudioPlayer {
 public:
  static bool StartSuitAudio(const std::string& setDefId) {
    calls.push_back("start " + setDefId);
    return startAnswer;
  }
  static void StopSuitAudio(const std::string& setDefId) { calls.push_back("stop " + setDefId); }
  inline static std::vector<std::string> calls;
  inline static bool startAnswer = true;
};
