#pragma once
// The pack hideout's practice-zone phantoms that room events spawn, least form: each records
// the spawn data it was handed (and, for the summoned one, the summoner's user name), in order.
// None fights, moves or is hit.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "net/replies/room/RoomEventData.h"

class HideoutPracticeZonePhantomHunt : public SceneBehaviour {
  KVRT_TYPE(HideoutPracticeZonePhantomHunt, SceneBehaviour, "HideoutPracticeZonePhantomHunt")

 public:
  std::vector<int32_t> hitCounts;
  void SetHitCount(int32_t hitCount) { hitCounts.push_back(hitCount); }
};

class HideoutPracticeZonePhantomGrinch : public SceneBehaviour {
  KVRT_TYPE(HideoutPracticeZonePhantomGrinch, SceneBehaviour, "HideoutPracticeZonePhantomGrinch")

 public:
  std::vector<RoomEventData_SpawnPhantomSnorvel> spawns;
  void SpawnIn(const RoomEventData_SpawnPhantomSnorvel& data) { spawns.push_back(data); }
};

class HideoutPracticeZonePhantomSummon : public SceneBehaviour {
  KVRT_TYPE(HideoutPracticeZonePhantomSummon, SceneBehaviour, "HideoutPracticeZonePhantomSummon")

 public:
  struct Spawn {
    RoomEventData_SpawnPhantomSummon data;
    std::string userName;
  };
  std::vector<Spawn> spawns;
  void SpawnIn(const RoomEventData_SpawnPhantomSummon& data, const std::string& userName) {
    spawns.push_back({data, userName});
  }
};

class HideoutPracticeZonePhantomSelcha : public SceneBehaviour {
  KVRT_TYPE(HideoutPracticeZonePhantomSelcha, SceneBehaviour, "HideoutPracticeZonePhantomSelcha")

 public:
  std::vector<RoomEventData_SpawnPhantomSelcha> spawns;
  void SpawnIn(const RoomEventData_SpawnPhantomSelcha& data) { spawns.push_back(data); }
};
