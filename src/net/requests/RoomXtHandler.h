#pragma once
// The room request sender, least form: its reset (the network manager's start clears it; the
// resets are counted until its state is built) and the wishing-well status request "wp".
#include <cstdint>

class RoomXtHandler {
 public:
  static void Init() { ++inits_; }
  static int32_t Inits() { return inits_; }
  static void RequestWishingWellStatus();

 private:
  inline static int32_t inits_ = 0;
};
