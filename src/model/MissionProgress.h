#pragma once
// The local player's progress in one mission: def id, its def (none when the id names none),
// prize claimed, and a count per task def id. Made for a def id it holds every task of the def at
// 0; read from a log-in entry it reads "defId" ("-1" when absent), "prizeClaimed" (false when
// absent) and, for each task of the def in the def's order, an integer or an array whose length
// counts (0 when absent or of another kind).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

class MissionDef;

struct MissionProgress {
  MissionProgress() = default;
  explicit MissionProgress(const std::string& inDefId);
  static MissionProgress FromJson(const nlohmann::json& entry);

  // Every task's count is above 0; a mission without tasks counts as completed.
  bool Completed() const;

  std::string defId = "-1";
  std::shared_ptr<MissionDef> def;
  bool prizeClaimed = false;
  std::map<std::string, int32_t> tasks;
};
