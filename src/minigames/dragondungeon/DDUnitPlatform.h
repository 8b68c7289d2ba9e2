#pragma once
// The floor disc a dungeon unit stands on, least form: it records the side it was given and the
// position icon's index; the units are placed at its transform. No sprite is moved or shown.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::DragonDungeon {

class DDUnitPlatform : public SceneBehaviour {
  KVRT_TYPE(DDUnitPlatform, SceneBehaviour, "MiniGames.DragonDungeon.DDUnitPlatform")
  KVRT_MEMBERS(DDUnitPlatform)

 public:
  DDUnitPlatform() = default;
  DDUnitPlatform(const DDUnitPlatform& other) = default;

  // -1 before `SetOwnedBy`; 1 for a player's side, 0 for the enemies'.
  int32_t ownedByPlayer = -1;
  int32_t spriteIndex = -1;

  void SetOwnedBy(bool isPlayer) { ownedByPlayer = isPlayer ? 1 : 0; }
  void SetSprite(int32_t positionIcon) { spriteIndex = positionIcon; }
};

}  // namespace MiniGames::DragonDungeon
