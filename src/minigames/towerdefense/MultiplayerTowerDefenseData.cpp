#include "minigames/towerdefense/MultiplayerTowerDefenseData.h"

#include "engine/MemberTableBuilder.h"

namespace MiniGames::TowerDefense {

Engine::MemberTable TowerTierCost::MakeMemberTable() {
  return Engine::MemberTableBuilder<TowerTierCost>("TowerTierCost")
      .Field("resource", &TowerTierCost::resource)
      .Field("amount", &TowerTierCost::amount)
      .Build();
}

Engine::MemberTable TowerTier::MakeMemberTable() {
  return Engine::MemberTableBuilder<TowerTier>("TowerTier")
      .Field("tier", &TowerTier::tier)
      .Field("damage", &TowerTier::damage)
      .Field("fireRate", &TowerTier::fireRate)
      .Field("cost", &TowerTier::cost)
      .Build();
}

Engine::MemberTable BarrierData::MakeMemberTable() {
  return Engine::MemberTableBuilder<BarrierData>("BarrierData").Field("Health", &BarrierData::Health).Build();
}

Engine::MemberTable PathData::MakeMemberTable() {
  return Engine::MemberTableBuilder<PathData>("PathData")
      .Field("ID", &PathData::ID)
      .Field("Barriers", &PathData::Barriers)
      .Build();
}

Engine::MemberTable ResourceData::MakeMemberTable() {
  return Engine::MemberTableBuilder<ResourceData>("ResourceData")
      .Field("waveAvailable", &ResourceData::waveAvailable)
      .Field("respawnTime", &ResourceData::respawnTime)
      .Field("maxAvailable", &ResourceData::maxAvailable)
      .Field("maxHarvests", &ResourceData::maxHarvests)
      .Field("numDecoys", &ResourceData::numDecoys)
      .Build();
}

Engine::MemberTable MultiplayerTowerDefenseData::MakeMemberTable() {
  using D = MultiplayerTowerDefenseData;
  return Engine::MemberTableBuilder<D>("MultiplayerTowerDefenseData")
      .Field("invMax", &D::invMax)
      .Field("PlayerBaseSpeed", &D::PlayerBaseSpeed)
      .Field("towerTiers", &D::towerTiers)
      .Field("BoostPadDuration", &D::BoostPadDuration)
      .Field("BoostPadSpeedIncrease", &D::BoostPadSpeedIncrease)
      .Field("PhantomDamageDelayTicks", &D::PhantomDamageDelayTicks)
      .Field("DeltaTime", &D::DeltaTime)
      .Field("Paths", &D::Paths)
      .Field("PingsEnabled", &D::PingsEnabled)
      .Field("CannonWaveAvailable", &D::CannonWaveAvailable)
      .Field("resourceDefinitions", &D::resourceDefinitions)
      .Field("waveDelay", &D::waveDelay)
      .Build();
}

}  // namespace MiniGames::TowerDefense
