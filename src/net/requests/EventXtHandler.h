#pragma once
// Requests of the seasonal event Gloam2025: its map status ("evirs") and a mini-game task's
// progress ("evipm": task id, then an integrity value mixed from the session id and the
// progress). The progress is sent only while calendar "26359" is on. The mixing constants are
// the server's: build settings "evipm.mulProgress", "evipm.mulSession" and "evipm.xor" (32-bit
// integers, no default); without them the progress is not sent and an error is logged.
#include <cstdint>
#include <optional>
#include <string_view>

class EventXtHandler {
 public:
  static void RequestGetGloam2025Status();
  static void RequestUpdateGloam2025ProgressMinigameTask(std::string_view taskId, int32_t progress);
  // (progress * mulProgress + sessionId * mulSession) ^ xor, wrapping at 32 bits; none without
  // the three settings.
  static std::optional<int32_t> MixProgress(int32_t sessionId, int32_t progress);
};
