#pragma once
// The tower-defense minimap, least form: it records what it is asked to track (nodes, players
// with their colour, towers, lanes, gates with their lane, enemies) and to untrack, and the
// pings it is asked to show. Nothing is drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Transform;
}

namespace MiniGames::TowerDefense {

class MpTDBarrier;
class MpTDPath;
class MpTdInventoryDisplay;
class MpTdResourceNode;
class MpTdTower;

class MpTdMiniMap : public SceneBehaviour {
  KVRT_TYPE(MpTdMiniMap, SceneBehaviour, "MiniGames.TowerDefense.MpTdMiniMap")
  KVRT_MEMBERS(MpTdMiniMap)

 public:
  struct TrackedPlayer {
    Engine::Ref<Engine::Transform> transform;
    Engine::Color color;
    bool isLocal = false;
    std::string avatarDefId;
  };
  struct Ping {
    Engine::Vector3 point;
    Engine::Ref<Engine::Transform> from;
    bool sound = false;
  };

  MpTdMiniMap() = default;
  MpTdMiniMap(const MpTdMiniMap& other) = default;

  std::vector<Engine::Ref<MpTdResourceNode>> nodes;
  std::vector<TrackedPlayer> players;
  std::vector<Engine::Ref<MpTdTower>> trackedTowers;
  std::vector<Engine::Ref<MpTDPath>> lanes;
  std::vector<Engine::Ref<MpTDBarrier>> gates;
  std::vector<Engine::Ref<Engine::Object>> enemies;
  std::vector<Engine::Ref<Engine::Object>> untracked;
  std::vector<Ping> pings;

  void TrackNode(MpTdResourceNode* node);
  void TrackPlayer(Engine::Transform* transform, Engine::Color color, bool isLocal, std::string avatarDefId,
                   const MpTdInventoryDisplay* carried);
  void TrackTower(MpTdTower* tower);
  void TrackLane(MpTDPath* lane);
  void TrackGate(MpTDBarrier* gate, MpTDPath* lane);
  void TrackEnemy(Engine::Object* enemy);
  void Untrack(Engine::Object* tracked);
  void ShowPing(Engine::Vector3 point, Engine::Transform* from, bool sound);
};

}  // namespace MiniGames::TowerDefense
