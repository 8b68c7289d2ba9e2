#pragma once
// Flight rules: which animals fly, whether the current level carries both a ground and a flight
// collision object (and which is active), the player's no-fly choice (bit 21 of user variable
// "20515", written through the server), the flying animals on sale now, landing spots inside
// level gates and the perch heading setting. Every test answers false when a record, def, level
// or object is missing. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Math.h"

class ActorBase;
class AvatarDef;
namespace Engine {
class Collider;
}

class FlyingUtils {
 public:
  // What the flight rules ask of the local player's actor; an empty entry means no actor.
  struct Environment {
    // The local player's current avatar actor (none while it is not in the world).
    std::function<ActorBase*()> localAvatarActor;
    // ActorBase::IsPlayAsYourPet of that actor.
    std::function<bool(ActorBase*)> playsAsPet;
  };
  static Environment& Env();

  static bool IsFlyingAvatar(const AvatarDef* def);
  static bool IsFlyingAvatar(const std::shared_ptr<AvatarDef>& def) { return IsFlyingAvatar(def.get()); }
  // Looked up in the pet chart (isPet) or the animal chart.
  static bool IsFlyingAvatar(std::string_view defID, bool isPet);
  static bool LocalPlayerIsFlyingAvatar();
  static bool LocalPlayerAvatarIsFlyingOnFlightMesh();
  static bool LocalPlayerPetIsFlyingType();
  static bool LocalPlayerPetIsFlyingOnFlightMesh();

  // The current level exists and has both collision objects.
  static bool FlightCollisionValid();
  // Valid, and the flight object is active in the hierarchy.
  static bool FlightCollisionActive();
  // On a valid level: the flight (ground) object takes the flag, the other its opposite.
  static void EnableFlightCollision(bool active);
  static void EnableGroundCollision(bool active);

  static bool PlayerEnabledNoFlyMode();
  // Asks the server ("zs") to set the bit; the local copy changes with its answer.
  static void PlayerEnabledNoFlyMode(bool noFly);

  // The local player has an actor, its animal (or pet, when playing as the pet) flies and the
  // level supports flight.
  static bool CanFly();
  // The flying animals of the account shop list that are on sale now, in list order.
  static std::vector<std::shared_ptr<AvatarDef>> GetAvailableFlyingAvatarList();
  // Global setting "54043" (default false), read at every call.
  static bool UsePlayerRotationForPerch();
  // True when some present gate collider's world bounds contain the position.
  static bool LandingAreaIsInLevelGate(std::span<Engine::Collider* const> gateColliders, Engine::Vector3 position);

 private:
  static inline std::optional<bool> _usePlayerRotationForPerch;
};
