#pragma once
// One paint seed in flight in the ice cavern, least form: a launch that is not from the server
// takes the local player's user name as its owner and sends "fire" with the seed's position and
// the velocity; every launch is recorded with its velocity and origin. No flight, no bursts.
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"

namespace MiniGames::IceCavern {

class IceCavernPaintseed : public SceneBehaviour {
  KVRT_TYPE(IceCavernPaintseed, SceneBehaviour, "MiniGames.IceCavern.IceCavernPaintseed")

 public:
  IceCavernPaintseed() = default;
  IceCavernPaintseed(const IceCavernPaintseed& other) = default;

  const std::string& Username() const { return _username; }
  bool HasUsername() const { return !_username.empty(); }
  bool IsOwnedByLocalPlayer() const;

  void Launch(Engine::Vector3 velocity, bool fromServer);
  // Recorded.
  bool launched = false;
  bool launchedFromServer = false;
  Engine::Vector3 launchVelocity;

 private:
  std::string _username;
};

}  // namespace MiniGames::IceCavern
