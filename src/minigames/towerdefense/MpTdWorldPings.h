#pragma once
// The tower-defense world pings, least form: the scene part the game hands to its nodes; it
// records nothing and shows no ping in the world.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::TowerDefense {

class MpTdWorldPings : public SceneBehaviour {
  KVRT_TYPE(MpTdWorldPings, SceneBehaviour, "MiniGames.TowerDefense.MpTdWorldPings")
  KVRT_MEMBERS(MpTdWorldPings)

 public:
  MpTdWorldPings() = default;
  MpTdWorldPings(const MpTdWorldPings& other) = default;
};

}  // namespace MiniGames::TowerDefense
