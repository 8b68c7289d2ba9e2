#pragma once
// What the player's records ask of the actors that show them, without the actors' classes: the
// refresh of one part of a registered actor's look, an actor behind a reference, and taking an
// accessory off the local avatar's bodies. The actors define these (actors/RecordActors.cpp).
#include <cstdint>

#include "engine/Object.h"

class ActorBase;

struct RecordActors {
  // One part's refresh from the record.
  static void UpdateColors(ActorBase& actor);
  static void UpdateEyes(ActorBase& actor);
  static void UpdatePattern(ActorBase& actor);
  static void UpdateAccessories(ActorBase& actor);
  static void UpdateEffectState(ActorBase& actor);
  static void UpdateExtraOptions(ActorBase& actor);

  // The live actor behind the reference, or nullptr.
  static ActorBase* Get(const Engine::Ref<ActorBase>& actor);

  // Takes the item off the local avatar's body; false (nothing done) without a local avatar.
  static bool TakeOffLocalAvatarAccessory(int32_t invId);
  // Takes the item off the local avatar's two pets' bodies, when there is a local avatar.
  static void TakeOffLocalPetAccessory(int32_t invId);
};
