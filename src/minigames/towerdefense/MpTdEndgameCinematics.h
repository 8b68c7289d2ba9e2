#pragma once
// The tower-defense end cinematics and the boost streaks, least form: the cinematics record the
// win and the loss (with the lanes handed over); the streaks record their switches. Nothing plays.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::TowerDefense {

class MpTDPath;

class MpTdEndgameCinematics : public SceneBehaviour {
  KVRT_TYPE(MpTdEndgameCinematics, SceneBehaviour, "MiniGames.TowerDefense.MpTdEndgameCinematics")
  KVRT_MEMBERS(MpTdEndgameCinematics)

 public:
  MpTdEndgameCinematics() = default;
  MpTdEndgameCinematics(const MpTdEndgameCinematics& other) = default;

  int32_t wins = 0;
  int32_t losses = 0;
  size_t lanesAtLoss = 0;

  void OnGameOverWin() { ++wins; }
  void OnGameOverLoss(const std::vector<Engine::Ref<MpTDPath>>& lanes) {
    ++losses;
    lanesAtLoss = lanes.size();
  }
};

class MpTdBoostStreaks : public SceneBehaviour {
  KVRT_TYPE(MpTdBoostStreaks, SceneBehaviour, "MiniGames.TowerDefense.MpTdBoostStreaks")
  KVRT_MEMBERS(MpTdBoostStreaks)

 public:
  MpTdBoostStreaks() = default;
  MpTdBoostStreaks(const MpTdBoostStreaks& other) = default;

  std::vector<bool> toggles;

  void Toggle(bool on) { toggles.push_back(on); }
};

}  // namespace MiniGames::TowerDefense
