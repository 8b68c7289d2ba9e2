/*
 * Ties the tuning record's fields to the names they are read under and looks up a collectable's
 * place by id, which the game does for parts and candy bags when a wave starts.
 */
#include "minigames/icecavern/IceCavernData.h"

#include "engine/MemberTableBuilder.h"

namespace MiniGames::IceCavern {

Engine::MemberTable IceCavernCollectableData::MakeMemberTable() {
  using R = IceCavernCollectableData;
  return Engine::MemberTableBuilder<R>("IceCavernCollectableData")
      .Field("Id", &R::Id)
      .Field("Position", &R::Position)
      .Field("Rotation", &R::Rotation)
      .Build();
}

Engine::MemberTable IceCavernData::MakeMemberTable() {
  using D = IceCavernData;
  // The names are data keys, so their mixed capitals (`PartCount`, `frozenHp`) must stay as they
  // are.
  return Engine::MemberTableBuilder<D>("IceCavernData")
      .Field("PartCount", &D::PartCount)
      .Field("FirstCSWaitTime", &D::FirstCSWaitTime)
      .Field("WaveCSWaitTime", &D::WaveCSWaitTime)
      .Field("GameLengthTime", &D::GameLengthTime)
      .Field("MaxDistance", &D::MaxDistance)
      .Field("MaxCandyReturned", &D::MaxCandyReturned)
      .Field("frozenHp", &D::frozenHp)
      .Field("minAttackTime", &D::minAttackTime)
      .Field("maxAttackTime", &D::maxAttackTime)
      .Field("fireCooldown", &D::fireCooldown)
      .Field("Parts", &D::Parts)
      .Field("PaintSeeds", &D::PaintSeeds)
      .Field("CandyBags", &D::CandyBags)
      .Build();
}

// Searches from the front. The result points into `list`, so it holds only while that vector is
// alive and unchanged; callers must handle null.
const IceCavernCollectableData* IceCavernData::Find(const std::vector<IceCavernCollectableData>& list, int32_t id) {
  for (const IceCavernCollectableData& record : list)
    if (record.Id == id) return &record;
  return nullptr;
}

}  // namespace MiniGames::IceCavern
