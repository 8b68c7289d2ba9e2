#pragma once
// The local player's progress in one mission, least form: def id, prize claimed, and the count
// of each task def id.
#include <cstdint>
#include <map>
#include <string>

struct MissionProgress {
  std::string defId = "-1";
  bool prizeClaimed = false;
  std::map<std::string, int32_t> taskCounts;
};
