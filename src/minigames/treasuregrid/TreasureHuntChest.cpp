/*
 * Takes a chest slot from being found to paying out. SpawnChest gives it a rarity and a place,
 * OnGameFinish makes it touchable, and Tap then passes its number to the game. Open and SpawnItem
 * keep a record of the results, and Open also pays its gems into the shared counter.
 */
#include "minigames/treasuregrid/TreasureHuntChest.h"

#include "data/defs/PurchasableDef.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "minigames/treasuregrid/TreasureHuntKey.h"
#include "minigames/treasuregrid/TreasureHuntsAudio.h"
#include "minigames/treasuregrid/TreasureHuntsGame.h"
#include "model/GiftInfo.h"
#include "model/ItemInfo.h"
#include "util/SharedUtils.h"

namespace MiniGames::TreasureHunts {

Engine::MemberTable TreasureHuntChest::MakeMemberTable() {
  return Engine::MemberTableBuilder<TreasureHuntChest>("MiniGames.TreasureHunts.TreasureHuntChest").Build();
}
KVRT_BUNDLE_COMPONENT(TreasureHuntChest);

void TreasureHuntChest::SpawnChest(int32_t chestRarity, Engine::Vector3 worldPosition) {
  // ChestFound tests for rarity of at least 0, so an input of -1 is raised to 0 and still counts
  // as found.
  rarity = chestRarity < 0 ? 0 : chestRarity;
  TreasureHuntsAudio::PlayFindChest();
  foundAt = worldPosition;
  // The slot rises above the box it was found in, where a press reaches it before the box.
  transform()->SetPosition(worldPosition + Engine::Vector3(0, kAboveBox, 0));
}

void TreasureHuntChest::Tap() {
  if (!touchable || requested) return;
  // Nothing here clears this flag, so a later OnGameFinish cannot make the slot ask twice.
  requested = true;
  touchable = false;
  if (TreasureHuntsGame* game = TreasureHuntsGame::instance()) game->OpenChest(chestNumber);
}

void TreasureHuntChest::Open(int32_t gems) {
  PlayOpenAnimation();
  gemsOpened.push_back(gems);
  TreasureHuntsAudio::PlayOpenChestGems();
  TreasureHuntGemCounter::AddGems(gems);
}

std::shared_ptr<ItemInfo> TreasureHuntChest::SpawnItem(const std::shared_ptr<GiftInfo>& gift) {
  // The gift is recorded even when no item can be built from it.
  gifts.push_back(gift);
  const auto* colours = dynamic_cast<const FourColorGiftInfo*>(gift.get());
  if (!colours) return nullptr;
  const auto def = SharedUtils::GetPurchasableDef(gift->itemDefId, gift->itemInvType);
  if (!def) return nullptr;
  return ItemInfo::Create(def, colours->color1DefId, colours->color2DefId, colours->color3DefId, colours->color4DefId);
}

}  // namespace MiniGames::TreasureHunts
