#pragma once
// The ice cavern's tuning record, read from the JSON text of the mini-game's def (keys are the
// field names; vectors are objects of "x", "y", "z", rotations of "x", "y", "z", "w"). The client
// reads `PartCount`, `GameLengthTime`, `MaxDistance` (a squared length), `fireCooldown` and the
// places of `Parts` and `CandyBags`; the other fields are carried for the server.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "minigames/framework/MiniGameData.h"

namespace MiniGames::IceCavern {

// Travels as an integer in "ic"; carried by every collectable.
enum class ECollectableType : int32_t { Unknown = 0, PaintSeeds = 1, CannonParts = 2, CandyBag = 3 };

// One place where a collectable can appear; `Id` is the id the server names in "iws" and "ic".
struct IceCavernCollectableData {
  KVRT_MEMBERS(IceCavernCollectableData)

 public:
  int32_t Id = 0;
  Engine::Vector3 Position;
  Engine::Quaternion Rotation;
};

struct IceCavernData : MiniGameDataOf<IceCavernData> {
  KVRT_MEMBERS(IceCavernData)

 public:
  int32_t PartCount = 0;
  int32_t FirstCSWaitTime = 0;
  int32_t WaveCSWaitTime = 0;
  int32_t GameLengthTime = 0;
  double MaxDistance = 0;
  int32_t MaxCandyReturned = 0;
  int32_t frozenHp = 0;
  float minAttackTime = 0;
  float maxAttackTime = 0;
  float fireCooldown = 0;
  std::vector<IceCavernCollectableData> Parts;
  std::vector<IceCavernCollectableData> PaintSeeds;
  std::vector<IceCavernCollectableData> CandyBags;

  // The first record of `list` with that id; none when there is none.
  static const IceCavernCollectableData* Find(const std::vector<IceCavernCollectableData>& list, int32_t id);
};

}  // namespace MiniGames::IceCavern
