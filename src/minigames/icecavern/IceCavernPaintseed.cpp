/*
 * Launches a paint seed: a local launch claims it for this client's user and reports it through
 * the game before the launch is recorded.
 */
#include "minigames/icecavern/IceCavernPaintseed.h"

#include "engine/Transform.h"
#include "minigames/icecavern/IceCavernGame.h"
#include "model/UserInfoMe.h"

namespace MiniGames::IceCavern {

// An unowned seed must not match a local user name that is empty.
bool IceCavernPaintseed::IsOwnedByLocalPlayer() const { return HasUsername() && _username == UserInfo::Me::UserName(); }

void IceCavernPaintseed::Launch(Engine::Vector3 velocity, bool fromServer) {
  if (!fromServer) {
    _username = UserInfo::Me::UserName();
    if (IceCavernGame* game = IceCavernGame::instance()) game->SendLaunchPaintseed(transform()->position(), velocity);
  }
  launched = true;
  launchedFromServer = fromServer;
  launchVelocity = velocity;
}

}  // namespace MiniGames::IceCavern
