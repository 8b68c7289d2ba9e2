#pragma once
// A tower-defense resource node, least form: it keeps the state the server gives it (its place,
// type, uuid, active, stocked, harvests per stock and left, respawn progress, a gather under way)
// and records the rune images, verdicts, trigger resets and particle hides asked of it. No charge
// timer, rune pads or visuals: nothing asks the server for a gather.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "minigames/towerdefense/MpTDPath.h"
#include "minigames/towerdefense/MultiplayerTowerDefenseData.h"

namespace Engine {
class Texture2D;
}

namespace MiniGames::TowerDefense {

class MultiplayerTowerDefenseGame;

class MpTdResourceNode : public ManagedBehaviour {
  KVRT_TYPE(MpTdResourceNode, ManagedBehaviour, "MiniGames.TowerDefense.MpTdResourceNode")
  KVRT_MEMBERS(MpTdResourceNode)

 public:
  // The size of a rune image handed over (0 by 0 for none).
  struct Rune {
    int32_t width = 0, height = 0;
  };

  MpTdResourceNode() = default;
  MpTdResourceNode(const MpTdResourceNode& other) = default;

  ShoutNpc relevantNpc = ShoutNpc::Ulmora;
  bool _isActive = false;
  bool _hasResources = false;
  int32_t _maxHarvests = 0;
  int32_t _harvestsRemaining = 0;
  float _respawnProgress = 1;
  bool _hasTriggered = false;
  int32_t _index = -1;
  MpTdResourceType _resourceType = MpTdResourceType::Stone;

  // Recordings.
  int32_t initializations = 0;
  std::vector<Rune> runes;
  std::vector<bool> verdicts;
  int32_t triggerResets = 0;
  int32_t particleHides = 0;

  void Initialize(MultiplayerTowerDefenseGame* game, int32_t index, MpTdResourceType type, const std::string& uuid,
                  bool stocked, int32_t harvestsPerStock);
  void SetHasResources(bool stocked, int32_t harvestsPerStock, int32_t harvestsRemaining);
  void SetActive(bool active) { _isActive = active; }
  void SetRespawnProgress(float progress) { _respawnProgress = progress; }
  void OnSolutionResponse(Engine::Texture2D* texture);
  void OnCheckResponse(bool success) { verdicts.push_back(success); }
  void ResetTrigger();
  void DisableParticles() { ++particleHides; }
  void SetHarvestValues(int32_t harvestsPerStock, int32_t harvestsRemaining);
  bool CanHarvest() const { return _isActive && !IsRespawning() && _hasResources && !_hasTriggered; }

  bool NodeActive() const { return _isActive; }
  bool Available() const { return _isActive && _hasResources; }
  bool IsRespawning() const { return _respawnProgress < 1; }
  const std::string& Uuid() const { return _uuid; }
  MpTdResourceType ResourceType() const { return _resourceType; }
  ShoutNpc GetShoutNpc() const { return relevantNpc; }

 private:
  std::string _uuid;
  Engine::Ref<MultiplayerTowerDefenseGame> _game;
};

}  // namespace MiniGames::TowerDefense
