#include "world/LevelGate.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "util/FlyingUtils.h"

Engine::MemberTable LevelGate::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelGate>("LevelGate")
      .Field("toLevelID", &LevelGate::toLevelID)
      .Field("returnSpawnPoint", &LevelGate::returnSpawnPoint)
      .Field("returnSpawnDestinations", &LevelGate::returnSpawnDestinations)
      .Field("returnSpawnDestinationsFlight", &LevelGate::returnSpawnDestinationsFlight)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelGate);

const std::vector<Engine::Ref<Engine::Transform>>& LevelGate::ReturnSpawnDestinations() const {
  return FlyingUtils::FlightCollisionActive() ? returnSpawnDestinationsFlight : returnSpawnDestinations;
}
