#pragma once
// One achievement of a player, least form: its def id, progress and the progress that completes it.
#include <cstdint>
#include <string>

class Achievement {
 public:
  std::string defID;
  int32_t progress = 0;
  int32_t progressTarget = 0;
};
