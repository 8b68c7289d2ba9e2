#pragma once
// A treasure grid prize-chest slot, least form: its number, the rarity it was found with (found
// once it has one), whether it is presented and touchable, its tap (sending "oc" with its number
// once; a found slot stands 1 unit above its box, where presses reach it), the gems it opened with (added to the gem counter) and the gift it showed. A gift of four
// colours whose purchasable def exists gives an item record of that def and colours; any other
// gift gives none. No model, dot, move, burst, effect or reroll listener.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Math.h"

class GiftInfo;
class ItemInfo;

namespace MiniGames::TreasureHunts {

class TreasureHuntChest : public SceneBehaviour {
  KVRT_TYPE(TreasureHuntChest, SceneBehaviour, "MiniGames.TreasureHunts.TreasureHuntChest")
  KVRT_MEMBERS(TreasureHuntChest)

 public:
  static constexpr float kAboveBox = 1.0f;

  TreasureHuntChest() = default;
  TreasureHuntChest(const TreasureHuntChest& other) : SceneBehaviour(other) {}

  int32_t chestNumber = 0;
  int32_t rarity = -1;
  Engine::Vector3 foundAt;
  bool presented = false;
  bool touchable = false;
  bool requested = false;
  int32_t openAnimations = 0;
  std::vector<int32_t> gemsOpened;
  std::vector<std::shared_ptr<GiftInfo>> gifts;

  bool ChestFound() const { return rarity >= 0; }
  void SpawnChest(int32_t chestRarity, Engine::Vector3 worldPosition);
  // The chests' end of the puzzle: touchable from now on.
  void OnGameFinish() { touchable = true; }
  // A tap: once, while touchable, asks the game to open it.
  void Tap();
  void PlayOpenAnimation() { ++openAnimations; }
  void Open(int32_t gems);
  std::shared_ptr<ItemInfo> SpawnItem(const std::shared_ptr<GiftInfo>& gift);
};

}  // namespace MiniGames::TreasureHunts
