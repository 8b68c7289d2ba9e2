/*
 * Stores what the game reports about one node and counts the calls made on it. Initialize keeps
 * the game and hands the stock numbers to SetHasResources, which passes them on to
 * SetHarvestValues; ResetTrigger later uses that game to end the gather visuals.
 */
#include "minigames/towerdefense/MpTdResourceNode.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture2D.h"
#include "minigames/towerdefense/MpTdGatherVisuals.h"
#include "minigames/towerdefense/MultiplayerTowerDefenseGame.h"

namespace MiniGames::TowerDefense {

Engine::MemberTable MpTdResourceNode::MakeMemberTable() {
  return Engine::MemberTableBuilder<MpTdResourceNode>("MiniGames.TowerDefense.MpTdResourceNode").Build();
}
KVRT_BUNDLE_COMPONENT(MpTdResourceNode);

void MpTdResourceNode::Initialize(MultiplayerTowerDefenseGame* game, int32_t index, MpTdResourceType type,
                                  const std::string& uuid, bool stocked, int32_t harvestsPerStock) {
  _game = game;
  _index = index;
  _resourceType = type;
  _uuid = uuid;
  _hasTriggered = false;
  // The node starts with a full count: harvestsPerStock 3 gives 3 of 3 left, even when stocked is
  // false. Active state and respawn progress keep their earlier values.
  SetHasResources(stocked, harvestsPerStock, harvestsPerStock);
  ++initializations;
}

void MpTdResourceNode::SetHasResources(bool stocked, int32_t harvestsPerStock, int32_t harvestsRemaining) {
  _hasResources = stocked;
  SetHarvestValues(harvestsPerStock, harvestsRemaining);
}

void MpTdResourceNode::SetHarvestValues(int32_t harvestsPerStock, int32_t harvestsRemaining) {
  _maxHarvests = harvestsPerStock;
  _harvestsRemaining = harvestsRemaining;
}

void MpTdResourceNode::OnSolutionResponse(Engine::Texture2D* texture) {
  runes.push_back(texture ? Rune{texture->width(), texture->height()} : Rune{});
}

void MpTdResourceNode::ResetTrigger() {
  _hasTriggered = false;
  ++triggerResets;
  MultiplayerTowerDefenseGame* game = _game.get();
  // Without a game or visuals the flag is still cleared and the reset counted.
  if (MpTdGatherVisuals* visuals = game ? game->GatherVisuals() : nullptr) visuals->End();
}

}  // namespace MiniGames::TowerDefense
