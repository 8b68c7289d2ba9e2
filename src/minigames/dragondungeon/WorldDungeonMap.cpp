/*
 * Lists the map camera under "cam" for the bundle and sets the pawn reference.
 */
#include "minigames/dragondungeon/WorldDungeonMap.h"

#include "actors/ActorBase.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::DragonDungeon {

Engine::MemberTable WorldDungeonMap::MakeMemberTable() {
  return Engine::MemberTableBuilder<WorldDungeonMap>("MiniGames.DragonDungeon.WorldDungeonMap").Field("cam", &WorldDungeonMap::cam).Build();
}
KVRT_BUNDLE_COMPONENT(WorldDungeonMap);

// Defined here, where ActorBase is a complete type; the header only forward-declares it.
void WorldDungeonMap::SetLocalPlayerPawnActor(ActorBase* actor) { pawn = actor; }

}  // namespace MiniGames::DragonDungeon
