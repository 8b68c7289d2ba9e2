#pragma once
// A wall of phantom webs before a level gate, least form: it takes the kills needed for its way
// from the tuning's first `wallSettings` entry from the current level to `_levelToDefId` (-1:
// none, never opens), follows the game's kill count and counts as open once that many kills are
// reached; a death closes it. What it records: the kill count it follows, its requirement, and
// whether it is open. No web, prompt, cut-scene, gate trigger or sounds.
#include <cstdint>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::PhD {

class PhDWall : public SceneBehaviour {
  KVRT_TYPE(PhDWall, SceneBehaviour, "MiniGames.PhD.PhDWall")
  KVRT_MEMBERS(PhDWall)

 public:
  PhDWall() = default;
  PhDWall(const PhDWall& other) : SceneBehaviour(other), _levelToDefId(other._levelToDefId) {}
  ~PhDWall() override;

  std::string _levelToDefId;
  int32_t _requiredKillCount = 10;
  int32_t _killCount = 0;
  bool isOpen = false;

  void OnKillCountUpdated(int32_t count, int32_t change);
  void OnPlayerDied();

 protected:
  void Start() override;

 private:
  uint64_t killToken_ = 0;
  uint64_t deathToken_ = 0;
};

}  // namespace MiniGames::PhD
