#pragma once
// Avatar requests, least form: the per-frame flush of batched movement and the queue reset; the
// movement batching comes later. Both count their calls.
#include <cstdint>

// The kind of one movement update: the first field of every "au" node, both ways.
enum class AvatarUpdateType : int32_t {
  InitPosition = 0,
  Move = 1,
  Rotate = 2,
  Slide = 3,
  Teleporter = 4,
  Action = 5,
  SlideAction = 6,
  Destroy = 7,
};

class AvatarXtHandler {
 public:
  static void Update() { ++updates_; }
  static void ClearAvatarUpdateQueue() { ++clears_; }
  static int32_t Updates() { return updates_; }
  static int32_t Clears() { return clears_; }

 private:
  inline static int32_t updates_ = 0;
  inline static int32_t clears_ = 0;
};
