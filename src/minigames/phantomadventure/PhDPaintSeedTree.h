#pragma once
// A level's paint-seed tree, least form: a widget button on its object stands for the touch icon;
// a press while `PhDGame::CheckTreeHarvestable` answers true for its level asks for the harvest
// (`PhDGame::HarvestTree`). What it records: the presses, the harvests asked and whether it showed
// itself ready when the game's tree states were set. No seeds shown, flown or counted, no
// proximity, no gift popup.
#include <cstdint>
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::PhD {

class PhDPaintSeedTree : public SceneBehaviour {
  KVRT_TYPE(PhDPaintSeedTree, SceneBehaviour, "MiniGames.PhD.PhDPaintSeedTree")
  KVRT_MEMBERS(PhDPaintSeedTree)

 public:
  PhDPaintSeedTree() = default;
  PhDPaintSeedTree(const PhDPaintSeedTree& other) : SceneBehaviour(other), _levelDefId(other._levelDefId) {}
  ~PhDPaintSeedTree() override;

  std::string _levelDefId;
  int32_t presses = 0;
  int32_t harvestsAsked = 0;
  bool shownReady = false;

  void Use();
  void OnTreeStatesInitialized();

 protected:
  void Start() override;

 private:
  uint64_t statesToken_ = 0;
};

}  // namespace MiniGames::PhD
