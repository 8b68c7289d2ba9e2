/*
 * Moves den agents along a graph of points and prepares the graph's components. A nav system
 * gathers its child points on awaking; Setup then places the agent at the closest one and picks a
 * following point as the target. From there each Step checks for arrival, turns and moves, all
 * measured against the target point plus the agent's height offset. Setup therefore needs the
 * location's points collected beforehand, and without a current point the agent stands still.
 */
#include "dens/DenAI.h"

#include <algorithm>
#include <cmath>

#include "core/logging/Dbg.h"
#include "dens/DenAI_NavPoint.h"
#include "dens/DenAI_NavSystem.h"
#include "dens/DenAINavMesh.h"
#include "dens/HotSpotLocation.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"

Engine::MemberTable DenAI_NavPoint::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenAI_NavPoint>("DenAI_NavPoint")
      .Field("pointColor", &DenAI_NavPoint::pointColor)
      .Field("nextPoints", &DenAI_NavPoint::nextPoints)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DenAI_NavPoint);

Engine::MemberTable DenAI_NavSystem::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenAI_NavSystem>("DenAI_NavSystem").Build();
}
KVRT_BUNDLE_COMPONENT(DenAI_NavSystem);

Engine::MemberTable DenAINavMesh::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenAINavMesh>("DenAINavMesh")
      .Field("navMeshName", &DenAINavMesh::navMeshName)
      .Field("boxCollider", &DenAINavMesh::boxCollider)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DenAINavMesh);

void DenAI_NavSystem::MAwake() {
  ManagedBehaviour::MAwake();
  CollectPoints();
}

void DenAI_NavSystem::CollectPoints() {
  // Clearing first lets the collection be repeated without listing points twice.
  _navPoints.clear();
  Engine::Transform* own = transform();
  for (int32_t i = 0; i < own->childCount(); ++i)
    if (auto* point = own->GetChild(i)->gameObject()->GetComponent<DenAI_NavPoint>()) _navPoints.emplace_back(point);
}

void DenAINavMesh::MStart() {
  ManagedBehaviour::MStart();
  auto* box = gameObject()->AddComponent<Engine::BoxCollider>();
  box->SetIsTrigger(true);
  Engine::Vector3 size = box->size();
  // Only the height is raised, and only when it is below 1; width and depth stay as the new box
  // has them.
  if (size.y < 1) {
    size.y = 1;
    box->SetSize(size);
  }
  boxCollider = box;
  if (auto* renderer = gameObject()->GetComponent<Engine::Renderer>()) renderer->SetEnabled(false);
}

void DenAI::Setup(const AgentInfo& info, HotSpotLocation* location) {
  _hotSpotLocation = location;
  agentInfo = info;
  _offset = {};
  if (HotSpotZone* zone = location ? location->hotSpotZone.get() : nullptr) {
    const auto& list = zone->hotSpotLocations;
    const auto at = std::find_if(list.begin(), list.end(), [location](const auto& l) { return l.get() == location; });
    if (at != list.end()) {
      const int32_t n = static_cast<int32_t>(list.size());
      const int32_t i = static_cast<int32_t>(at - list.begin());
      // The last location gets 0 and earlier ones go lower: with three locations the offsets are
      // -0.4, -0.2 and 0.
      _offset.y = 0.2f * static_cast<float>(i + 1 - n);
    }
  }
  // An agent of type NONE keeps its place and gets no point; Step also returns at once for it.
  if (agentInfo.agentType == EAgentType::NONE) return;
  _currentPoint = GetClosestPoint();
  if (!_currentPoint) return;
  transform()->SetPosition(_currentPoint->transform()->position() + _offset);
  // The closest point served only as the starting place; from here on _currentPoint is the point
  // the agent is heading for.
  _currentPoint = GetRandomNextPoint();
  if (_currentPoint) transform()->LookAt(TargetPosition());
}

DenAI_NavPoint* DenAI::GetClosestPoint() const {
  DenAI_NavSystem* graph = _hotSpotLocation ? _hotSpotLocation->denAINavSystem.get() : nullptr;
  if (!graph) {
    Dbg::LogError("_hotSpotLocation.denAINavSystem is NULL for: " +
                  (_hotSpotLocation ? _hotSpotLocation->gameObject()->name() : std::string()));
    return nullptr;
  }
  const auto& points = graph->navPoints();
  const Engine::Vector3 here = transform()->position();
  DenAI_NavPoint* closest = nullptr;
  // Only points nearer than 100 units compete. If none is, the first entry of the list is used
  // whatever its distance.
  float best = 100;
  for (const auto& point : points) {
    if (!point) continue;
    const float distance = Engine::Vector3::Distance(here, point->transform()->position());
    if (distance < best) {
      best = distance;
      closest = point.get();
    }
  }
  if (!closest && !points.empty()) closest = points.front().get();
  return closest;
}

DenAI_NavPoint* DenAI::GetRandomNextPoint() const {
  DenAI_NavPoint* current = _currentPoint.get();
  if (!current) return nullptr;
  const int32_t count = static_cast<int32_t>(current->nextPoints.size());
  const int32_t index = count < 2 ? 0 : Engine::Random::Range(0, count - 1);
  // This holds only for an empty list, where index 0 equals the count. Returning the current point
  // keeps the agent with a target.
  if (index >= count) {
    Dbg::LogError("Bad Nav - NextPoints: " + current->gameObject()->name());
    return current;
  }
  DenAI_NavPoint* next = current->nextPoints[static_cast<size_t>(index)].get();
  return next ? next : current;
}

// Needs a current point, so callers check for one first.
Engine::Vector3 DenAI::TargetPosition() const { return _currentPoint->transform()->position() + _offset; }

float DenAI::GetRemainingDistance() const {
  // Zero counts as arrival in Step for any radius of 0 or more; no next point is found then, and
  // Rotate and Move return early.
  if (!_currentPoint) return 0;
  return Engine::Vector3::Distance(transform()->position(), TargetPosition());
}

void DenAI::Rotate(float deltaTime) {
  if (!_currentPoint) return;
  Engine::Transform* own = transform();
  const Engine::Quaternion current = own->rotation();
  const Engine::Vector3 toTarget = TargetPosition() - own->position();
  const Engine::Quaternion desired =
      toTarget.sqrMagnitude() < 0.001f ? current : Engine::Quaternion::LookRotation(toTarget);
  if (agentInfo.useLerpingSpeedRotation) {
    // Turns by a share of the remaining angle, so the turn slows as it nears the target direction.
    own->SetRotation(Engine::Quaternion::Slerp(current, desired, deltaTime * agentInfo.speedRotation));
    return;
  }
  // A quaternion and its negative are the same rotation, so the sign is dropped to measure the
  // shorter way round.
  const float dot = std::fabs(Engine::Quaternion::Dot(current, desired));
  // Nearly aligned rotations snap into place, which also keeps the division by the angle below
  // away from zero.
  if (dot > 0.999999f) {
    own->SetRotation(desired);
    return;
  }
  const float angle = 2.0f * std::acos(std::min(dot, 1.0f)) * Engine::Mathf::Rad2Deg;
  const float maxStep = deltaTime * agentInfo.speedRotation;
  // Turns at a steady rate in degrees per second: with 90 degrees left, a speed of 180 and a step
  // of 0.1 s, maxStep is 18 and the fraction 0.2. The cap at 1 prevents turning too far.
  own->SetRotation(Engine::Quaternion::SlerpUnclamped(current, desired, std::min(1.0f, maxStep / angle)));
}

void DenAI::Move(float deltaTime) {
  if (!_currentPoint) return;
  Engine::Transform* own = transform();
  const Engine::Vector3 here = own->position();
  const Engine::Vector3 forward = own->forward();
  // With the target behind, the agent only turns in this step; returning before the next line also
  // leaves its speed unchanged.
  if (agentInfo.moveInFacingDirection && Engine::Vector3::Dot(forward, TargetPosition() - here) < 0) return;
  _moveSpeed = Engine::Mathf::Clamp(_moveSpeed + agentInfo.acceleration * deltaTime, 0.0f, agentInfo.speedPosition);
  const float step = deltaTime * _moveSpeed;
  if (!agentInfo.moveInFacingDirection) {
    own->SetPosition(Engine::Vector3::MoveTowards(here, TargetPosition(), step));
    return;
  }
  // The goal lies one unit ahead along the facing, not at the target, so the path curves as Rotate
  // turns the agent. Both branches below cover at most that unit per step.
  const Engine::Vector3 goal = GetPositionOffset(here, forward, 1);
  if (agentInfo.useLerpingSpeedPosition)
    own->SetPosition(Engine::Vector3::Lerp(here, goal, Engine::Mathf::Clamp01(step)));
  else
    own->SetPosition(Engine::Vector3::MoveTowards(here, goal, step));
}

void DenAI::Step(float deltaTime) {
  if (agentInfo.agentType == EAgentType::NONE) return;
  // Arrival is checked first so that the turn and the move below already use the new target. A
  // speed reset here makes the agent accelerate from zero after each point.
  if (GetRemainingDistance() <= agentInfo.pathDetectionRadius) {
    _currentPoint = GetRandomNextPoint();
    if (agentInfo.autoResetSpeedPosition) _moveSpeed = 0;
  }
  Rotate(deltaTime);
  Move(deltaTime);
}

void DenAI::MUpdate() {
  ManagedBehaviour::MUpdate();
  Step(Engine::Time::deltaTime());
}
