#pragma once
// Agents walking the navigation mesh and obstacles carving it.
//
// Agents move after Update each frame (steering with speed, acceleration and turning; no
// avoidance between agents). A destination is planned during the next move: `pathPending` until
// then. Obstacles carve from the next frame and stop carving when disabled.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace Engine {

class NavMeshAgent final : public Behaviour {
  KVRT_TYPE(NavMeshAgent, Behaviour, "Engine.NavMeshAgent")

 public:
  NavMeshAgent();
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  float speed() const { return speed_; }
  void SetSpeed(float s);
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float a);
  float angularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float a) { angularSpeed_ = a; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = d; }
  float baseOffset() const { return baseOffset_; }
  void SetBaseOffset(float o) { baseOffset_ = o; }
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  bool updatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool u) { updatePosition_ = u; }
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool u) { updateRotation_ = u; }
  int areaMask() const { return areaMask_; }
  void SetAreaMask(int mask);

  Vector3 destination() const { return destination_; }
  void SetDestinationProperty(Vector3 d) { SetDestination(d); }
  // False when the agent is not on a mesh or the destination has no point of the mesh near it.
  bool SetDestination(Vector3 target);
  void ResetPath();
  bool hasPath() const;
  bool pathPending() const;
  // Along the path's corners to its end (infinity while pending or without a path).
  float remainingDistance() const;
  bool isOnNavMesh() const;
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);
  Vector3 velocity() const;
  Vector3 nextPosition() const;
  // Places the agent at the point of the mesh nearest `position`; false when there is none.
  bool Warp(Vector3 position);
  KVRT_MEMBERS(NavMeshAgent)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  void Changed();
  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float baseOffset_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  bool stopped_ = false;
  bool hasDestination_ = false;
  int areaMask_ = -1;
  Vector3 destination_;
  int32_t slot_ = -1;  // crowd agent index while on the mesh
};

class NavMeshObstacle final : public Behaviour {
  KVRT_TYPE(NavMeshObstacle, Behaviour, "Engine.NavMeshObstacle")

 public:
  enum class Shape { Capsule = 0, Box = 1 };
  NavMeshObstacle();
  NavMeshObstacle(const NavMeshObstacle& other);
  ~NavMeshObstacle() override;

  Shape shape() const { return shape_; }
  void SetShape(Shape s);
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  Vector3 size() const { return size_; }  // box
  void SetSize(Vector3 s);
  float radius() const { return radius_; }  // capsule
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  bool carving() const { return carving_; }
  void SetCarving(bool c);
  KVRT_MEMBERS(NavMeshObstacle)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  void Changed();
  Shape shape_ = Shape::Box;
  Vector3 center_;
  Vector3 size_ = Vector3::one();
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool carving_ = true;
  uint32_t ref_ = 0;  // obstacle in the tile cache, 0 when none
  bool added_ = false;
};

}  // namespace Engine
