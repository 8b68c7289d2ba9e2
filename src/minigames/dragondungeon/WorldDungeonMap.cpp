#include "minigames/dragondungeon/WorldDungeonMap.h"

#include "actors/ActorBase.h"

namespace MiniGames::DragonDungeon {

void WorldDungeonMap::SetLocalPlayerPawnActor(ActorBase* actor) { pawn = actor; }

}  // namespace MiniGames::DragonDungeon
