// The member tables of the dungeon's scene scripts that have no source of their own, so that a
// level bundle can build them.
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "minigames/dragondungeon/DDFXManager.h"
#include "minigames/dragondungeon/DDPhantomAnimationContainer.h"
#include "minigames/dragondungeon/DDTigerBoss.h"
#include "minigames/dragondungeon/DDUnitPlatform.h"

namespace MiniGames::DragonDungeon {

// With no Field call, the table carries the type's name and lists no member. A member that a
// bundle has to set needs its own Field call here, as DDTigerBoss has for its animator.
Engine::MemberTable DDUnitPlatform::MakeMemberTable() {
  return Engine::MemberTableBuilder<DDUnitPlatform>("MiniGames.DragonDungeon.DDUnitPlatform").Build();
}
KVRT_BUNDLE_COMPONENT(DDUnitPlatform);

Engine::MemberTable DDFXManager::MakeMemberTable() { return Engine::MemberTableBuilder<DDFXManager>("MiniGames.DragonDungeon.DDFXManager").Build(); }
KVRT_BUNDLE_COMPONENT(DDFXManager);

// The text key and the member pointer are given separately, so renaming the C++ member leaves the
// key as it was.
Engine::MemberTable DDTigerBoss::MakeMemberTable() {
  return Engine::MemberTableBuilder<DDTigerBoss>("MiniGames.DragonDungeon.DDTigerBoss").Field("animator", &DDTigerBoss::animator).Build();
}
KVRT_BUNDLE_COMPONENT(DDTigerBoss);

// Lists one member, the animator; the class's other members, if it gains some, stay out of the
// table until they are added to this chain.
Engine::MemberTable DDPhantomAnimationContainer::MakeMemberTable() {
  return Engine::MemberTableBuilder<DDPhantomAnimationContainer>("MiniGames.DragonDungeon.DDPhantomAnimationContainer")
      .Field("animator", &DDPhantomAnimationContainer::animator)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DDPhantomAnimationContainer);

}  // namespace MiniGames::DragonDungeon
