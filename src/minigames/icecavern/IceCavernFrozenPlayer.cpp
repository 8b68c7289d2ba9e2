/*
 * Breaks the block once; the flag keeps repeated calls from scheduling another destruction.
 */
#include "minigames/icecavern/IceCavernFrozenPlayer.h"

#include "engine/GameObject.h"

namespace MiniGames::IceCavern {

void IceCavernFrozenPlayer::BreakIceCube() {
  if (broken) return;
  broken = true;
  Engine::Object::Destroy(gameObject(), 2.1f);
}

}  // namespace MiniGames::IceCavern
