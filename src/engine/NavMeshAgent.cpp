/*
 * Connects agent and obstacle components to the NavigationWorld. Enabling adds them to it and
 * disabling removes them. Settings live in the component: a setter stores the new value first and
 * then calls Changed, which tells the world if the component currently takes part. Path state and
 * movement are asked from the world.
 */
#include "engine/NavMeshAgent.h"

#include <cmath>

#include "engine/NavigationWorld.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
NavigationWorld& N() { return NavigationWorld::Get(); }
}  // namespace

NavMeshAgent::NavMeshAgent() { SetFrameEvents(0); }
// Copies settings only. The slot, destination and stopped flag start at their defaults, so the
// copy never passes for the original's crowd agent.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Behaviour(o),
      speed_(o.speed_),
      acceleration_(o.acceleration_),
      angularSpeed_(o.angularSpeed_),
      stoppingDistance_(o.stoppingDistance_),
      baseOffset_(o.baseOffset_),
      radius_(o.radius_),
      height_(o.height_),
      updatePosition_(o.updatePosition_),
      updateRotation_(o.updateRotation_),
      areaMask_(o.areaMask_) {
  SetFrameEvents(0);
}
NavMeshAgent::~NavMeshAgent() {
  // The runtime may already be gone when a component is destroyed, and the world must not be asked
  // for then.
  if (slot_ >= 0 && Runtime::Exists()) N().RemoveAgent(this);
}

void NavMeshAgent::OnEnable() { N().AddAgent(this); }
void NavMeshAgent::OnDisable() { N().RemoveAgent(this); }
void NavMeshAgent::Changed() {
  // Without a slot there is no crowd agent to update; the new value just stays in its field.
  if (slot_ >= 0) N().AgentChanged(this);
}

void NavMeshAgent::SetSpeed(float s) {
  speed_ = s;
  Changed();
}
void NavMeshAgent::SetAcceleration(float a) {
  acceleration_ = a;
  Changed();
}
void NavMeshAgent::SetRadius(float r) {
  radius_ = r;
  Changed();
}
void NavMeshAgent::SetHeight(float h) {
  height_ = h;
  Changed();
}
void NavMeshAgent::SetAreaMask(int mask) {
  areaMask_ = mask;
  Changed();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  // A refused target leaves the previous destination remembered.
  if (!N().SetDestination(this, target)) return false;
  destination_ = target;
  hasDestination_ = true;
  return true;
}
void NavMeshAgent::ResetPath() {
  // Forgetting the destination keeps a later SetIsStopped(false) from setting off towards it
  // again.
  hasDestination_ = false;
  N().ResetPath(this);
}
bool NavMeshAgent::hasPath() const { return N().HasPath(this); }
bool NavMeshAgent::pathPending() const { return N().PathPending(this); }
float NavMeshAgent::remainingDistance() const { return N().RemainingDistance(this); }
bool NavMeshAgent::isOnNavMesh() const { return slot_ >= 0; }
void NavMeshAgent::SetIsStopped(bool stopped) {
  if (stopped == stopped_) return;
  stopped_ = stopped;
  if (slot_ < 0) return;
  // Stopping calls the world directly, not this class's ResetPath, which would clear
  // hasDestination_. The destination is thus kept, and resuming requests a path to it again.
  if (stopped)
    N().ResetPath(this);
  else if (hasDestination_)
    N().SetDestination(this, destination_);
}
Vector3 NavMeshAgent::velocity() const { return N().Velocity(this); }
Vector3 NavMeshAgent::nextPosition() const { return N().Position(this); }
bool NavMeshAgent::Warp(Vector3 position) { return N().Warp(this, position); }

NavMeshObstacle::NavMeshObstacle() { SetFrameEvents(0); }
// The obstacle reference and added flag are left at their defaults, since the copy has not been
// added to the world itself.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& o)
    : Behaviour(o),
      shape_(o.shape_),
      center_(o.center_),
      size_(o.size_),
      radius_(o.radius_),
      height_(o.height_),
      carving_(o.carving_) {
  SetFrameEvents(0);
}
NavMeshObstacle::~NavMeshObstacle() {
  if (added_ && Runtime::Exists()) N().RemoveObstacle(this);
}
void NavMeshObstacle::OnEnable() { N().AddObstacle(this); }
void NavMeshObstacle::OnDisable() { N().RemoveObstacle(this); }
void NavMeshObstacle::Changed() {
  // While inactive, only the field changes; OnEnable adds the obstacle later.
  if (!isActiveAndEnabled()) return;
  // A change is applied by removing and adding again, in that order, so each setter call on an
  // active obstacle costs one full replacement.
  N().RemoveObstacle(this);
  N().AddObstacle(this);
}
void NavMeshObstacle::SetShape(Shape s) {
  shape_ = s;
  Changed();
}
void NavMeshObstacle::SetCenter(Vector3 c) {
  center_ = c;
  Changed();
}
void NavMeshObstacle::SetSize(Vector3 s) {
  size_ = s;
  Changed();
}
void NavMeshObstacle::SetRadius(float r) {
  radius_ = r;
  Changed();
}
void NavMeshObstacle::SetHeight(float h) {
  height_ = h;
  Changed();
}
void NavMeshObstacle::SetCarving(bool c) {
  carving_ = c;
  Changed();
}

}  // namespace Engine
