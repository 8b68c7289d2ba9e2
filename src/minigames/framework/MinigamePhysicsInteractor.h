#pragma once
// The mini-game touch grabber: each finger (or, with no finger down, mouse buttons 0 and 1 as
// fingers 0 and 1) drives a tracker whose invisible touch point chases the finger's point on the
// touch plane (velocity d × min(|d|, 1) × `touchTrackerFollowSpeed`, d the distance left). A
// finger that begins on a collider tagged "MiniGame_Pickup" (primary layers first, then the
// secondary ones) ties the collider's body to the touch point with a character joint and raises
// `onMinigameObjectTouched` (collider, world hit point, true); a finger held on a pick-up raises
// it every frame with false. Lifting the finger, or sliding off the screen, raises
// `onMinigameObjectReleased` with the held object and drops the joint; the object flies on with
// the speed it had. Enabling or disabling the component frees every tracker and drops its joint
// without a release. Finger trails are not drawn.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/Geometry.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

namespace Engine {
class Camera;
class CharacterJoint;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace Engine

class MinigamePhysicsInteractor : public SceneBehaviour {
  KVRT_TYPE(MinigamePhysicsInteractor, SceneBehaviour, "MinigamePhysicsInteractor")
  KVRT_MEMBERS(MinigamePhysicsInteractor)

 public:
  static constexpr const char* kPickupTag = "MiniGame_Pickup";

  struct TouchTracker {
    KVRT_MEMBERS(TouchTracker)
   public:
    Engine::Ref<Engine::GameObject> point;
    int32_t fingerId = -1;
    Engine::Vector3 worldPos;
    Engine::Ref<Engine::Rigidbody> cachedPointRB;
    Engine::Ref<Engine::CharacterJoint> pickUpJoint;
    // The object of the joint's connected body, or none.
    Engine::GameObject* pickedUpObject() const;
  };

  MinigamePhysicsInteractor() = default;
  MinigamePhysicsInteractor(const MinigamePhysicsInteractor& other);

  Engine::Ref<Engine::Camera> gameCamera;
  int32_t primaryInteractionLayer = 0;
  int32_t secondaryInteractionLayer = 0;
  Engine::Vector3 touchPlaneNormal{0, 0, -1};
  float touchPlaneDistance = 0.5f;
  float touchTrackerFollowSpeed = 5;
  std::vector<TouchTracker> touchTrackers;
  Engine::Delegate<void(Engine::Collider*, Engine::Vector3, bool)> onMinigameObjectTouched;
  Engine::Delegate<void(Engine::GameObject*)> onMinigameObjectReleased;

  void OnMiniGameObjectTouched(Engine::Collider* collider, Engine::Vector3 point, bool pickedUp) {
    onMinigameObjectTouched.Invoke(collider, point, pickedUp);
  }
  void OnMiniGameObjectReleased(Engine::GameObject* object) { onMinigameObjectReleased.Invoke(object); }
  // One finger for one frame.
  void TestTouchPoint(Engine::Vector3 screenPoint, bool down, bool began, bool ended, int32_t fingerId);
  const Engine::Plane& touchPlane() const { return _touchPlane; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void FreeTrackers();
  void PickUp(TouchTracker& tracker, Engine::Collider* hitCollider, Engine::Vector3 hitPoint);
  void Release(TouchTracker& tracker);
  Engine::Collider* PickupUnder(Engine::Vector3 screenPoint, Engine::Vector3& hitPoint) const;

  Engine::Plane _touchPlane{Engine::Vector3(0, 0, -1), 0.5f};
};
