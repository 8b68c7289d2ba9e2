#pragma once
// A moving agent of a hot-spot item (a fish or a walker): the item's object wanders its
// location's graph. Set-up places it at the graph point closest to it and faces it to a next
// point; every update it picks a new next point on arrival (within pathDetectionRadius), turns
// toward the target and moves, forward along its facing (curved paths; a target behind it turns
// it on the spot) or straight at the target. Its height offset sinks the agents of a zone's
// earlier locations 0.2 units per location below the last one's.
//
// Next points: of c next points the first c - 1 are drawn (a point of two always sends the agent
// to the first); a point without next points logs "Bad Nav - NextPoints: " + its name and stays
// the target. A location without a graph logs "_hotSpotLocation.denAINavSystem is NULL for: " +
// the location's name.
#include "core/ManagedBehaviour.h"
#include "world/DenAIAgentInfo.h"
#include "engine/Math.h"
#include "engine/Object.h"

class DenAI_NavPoint;
class HotSpotLocation;

class DenAI final : public ManagedBehaviour {
  KVRT_TYPE(DenAI, ManagedBehaviour, "DenAI")

 public:
  using AgentInfo = DenAIAgentInfo;
  using EAgentType = DenAIAgentType;

  DenAI() = default;
  DenAI(const DenAI& other) = default;

  void Setup(const AgentInfo& info, HotSpotLocation* location);
  DenAI_NavPoint* GetClosestPoint() const;
  DenAI_NavPoint* GetRandomNextPoint() const;
  float GetRemainingDistance() const;
  void Rotate(float deltaTime);
  void Move(float deltaTime);
  static Engine::Vector3 GetPositionOffset(Engine::Vector3 position, Engine::Vector3 direction, float size) {
    return position + direction * size;
  }
  void MUpdate() override;
  // One update step of `deltaTime` seconds (MUpdate runs it with the frame time).
  void Step(float deltaTime);

  DenAI_NavPoint* currentPoint() const { return _currentPoint.get(); }
  const Engine::Vector3& offset() const { return _offset; }
  float moveSpeed() const { return _moveSpeed; }
  AgentInfo agentInfo;

 private:
  Engine::Vector3 TargetPosition() const;
  Engine::Ref<DenAI_NavPoint> _currentPoint;
  Engine::Ref<HotSpotLocation> _hotSpotLocation;
  float _moveSpeed = 0;
  Engine::Vector3 _offset;
};
