/*
 * Combines two kinds of test: whether an animal's def can fly, and whether the current level has
 * its pair of collision objects. The level tests and both switches go through one helper, so they
 * agree on what a usable level is. The local player's actor comes from hooks in a shared
 * Environment, which have to be filled in before CanFly can answer true.
 */
#include "world/FlyingUtils.h"

#include "data/charts/AvatarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "util/core/CoreSharedUtils.h"
#include "world/LevelBase.h"

namespace {

constexpr const char* kNoFlyVar = "20515";
constexpr int32_t kNoFlyBit = 21;
constexpr const char* kPerchRotation = "54043";

// The current level when it carries both collision objects.
LevelBase* FlightLevel() {
  // Both objects are required because the switches turn one off as they turn the other on; a level
  // with just one could lose its only surface.
  LevelBase* level = LevelBase::instance();
  return level && level->_worldCollisionGround && level->_worldCollisionFlight ? level : nullptr;
}

}  // namespace

FlyingUtils::Environment& FlyingUtils::Env() {
  static Environment env;
  return env;
}

bool FlyingUtils::IsFlyingAvatar(const AvatarDef* def) { return def && def->canFly(); }

bool FlyingUtils::IsFlyingAvatar(std::string_view defID, bool isPet) {
  return IsFlyingAvatar(isPet ? PetChartData::GetDefWithDefID(defID) : AvatarChartData::GetDefWithDefID(defID));
}

bool FlyingUtils::LocalPlayerIsFlyingAvatar() {
  const auto user = UserInfo::Me::User();
  return user && user->CurrentAvInfo && IsFlyingAvatar(user->CurrentAvInfo->Def());
}

bool FlyingUtils::LocalPlayerAvatarIsFlyingOnFlightMesh() { return LocalPlayerIsFlyingAvatar() && FlightCollisionActive(); }

bool FlyingUtils::LocalPlayerPetIsFlyingType() {
  const auto user = UserInfo::Me::User();
  const auto pet = user ? user->CurrentPetInfoPrimary() : nullptr;
  return pet && IsFlyingAvatar(pet->Def());
}

bool FlyingUtils::LocalPlayerPetIsFlyingOnFlightMesh() { return LocalPlayerPetIsFlyingType() && FlightCollisionActive(); }

bool FlyingUtils::FlightCollisionValid() { return FlightLevel() != nullptr; }

bool FlyingUtils::FlightCollisionActive() {
  const LevelBase* level = FlightLevel();
  // Activity in the hierarchy also depends on the parents, so this can stay false after
  // EnableFlightCollision(true) when a parent is inactive.
  return level && level->_worldCollisionFlight->activeInHierarchy();
}

void FlyingUtils::EnableFlightCollision(bool active) {
  LevelBase* level = FlightLevel();
  if (!level) return;
  // The order matters for the moment between the calls: with true, flight comes on before ground
  // goes off. EnableFlightCollision(false) ends in the same state as EnableGroundCollision(true)
  // but switches in the opposite order.
  CoreSharedUtils::SetActive(level->_worldCollisionFlight.get(), active);
  CoreSharedUtils::SetActive(level->_worldCollisionGround.get(), !active);
}

void FlyingUtils::EnableGroundCollision(bool active) {
  LevelBase* level = FlightLevel();
  if (!level) return;
  CoreSharedUtils::SetActive(level->_worldCollisionGround.get(), active);
  CoreSharedUtils::SetActive(level->_worldCollisionFlight.get(), !active);
}

bool FlyingUtils::PlayerEnabledNoFlyMode() { return UserInfo::Me::GetUserVarBit(kNoFlyVar, kNoFlyBit); }

// A read straight after this call can still give the old choice.
void FlyingUtils::PlayerEnabledNoFlyMode(bool noFly) { UserInfo::Me::SetUserVar(kNoFlyVar, kNoFlyBit, noFly, false); }

bool FlyingUtils::CanFly() {
  // The hook is tested before it is called, since calling an empty std::function throws.
  ActorBase* actor = UserInfo::Me::User() && Env().localAvatarActor ? Env().localAvatarActor() : nullptr;
  if (!actor) return false;
  // Without this hook the player counts as playing the avatar, not the pet.
  const bool asPet = Env().playsAsPet && Env().playsAsPet(actor);
  if (!(asPet ? LocalPlayerPetIsFlyingType() : LocalPlayerIsFlyingAvatar())) return false;
  // Asks whether the level supports flight, not whether the flight object is active now. The
  // no-fly choice is not part of this answer.
  return FlightCollisionValid();
}

std::vector<std::shared_ptr<AvatarDef>> FlyingUtils::GetAvailableFlyingAvatarList() {
  std::vector<std::shared_ptr<AvatarDef>> out;
  if (!AvatarChartData::HasInstance()) return out;
  // The flying test comes first because it also rejects an empty def, which the sale test would
  // dereference.
  for (const auto& def : AvatarChartData::instance()->AvatarAccountShopList())
    if (IsFlyingAvatar(def) && def->IsAvailableToBuy()) out.push_back(def);
  return out;
}

bool FlyingUtils::UsePlayerRotationForPerch() {
  _usePlayerRotationForPerch = GlobalChartData::GetBoolWithDefID(kPerchRotation, false);
  return *_usePlayerRotationForPerch;
}

bool FlyingUtils::LandingAreaIsInLevelGate(std::span<Engine::Collider* const> gateColliders, Engine::Vector3 position) {
  // Empty entries are skipped, and an empty span gives false.
  for (const Engine::Collider* collider : gateColliders)
    if (collider && collider->bounds().Contains(position)) return true;
  return false;
}
