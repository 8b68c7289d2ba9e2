/*
 * Stores two callbacks: the avatar is looked up at call time, and a null actor gives false.
 */
#include "actors/ActorHooks.h"

#include "actors/Avatar_Local.h"
#include "world/FlyingUtils.h"

void InstallActorHooks() {
  auto& env = FlyingUtils::Env();
  env.localAvatarActor = []() -> ActorBase* { return Avatar_Local::instance(); };
  env.playsAsPet = [](ActorBase* actor) { return actor && actor->IsPlayAsYourPet(); };
}
