#include "minigames/icecavern/IceCavernFrozenPlayer.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames::IceCavern {

Engine::MemberTable IceCavernFrozenPlayer::MakeMemberTable() {
  return Engine::MemberTableBuilder<IceCavernFrozenPlayer>("MiniGames.IceCavern.IceCavernFrozenPlayer").Build();
}

KVRT_BUNDLE_COMPONENT(IceCavernFrozenPlayer);

void IceCavernFrozenPlayer::BreakIceCube() {
  if (broken) return;
  broken = true;
  Engine::Object::Destroy(gameObject(), 2.1f);
}

}  // namespace MiniGames::IceCavern
