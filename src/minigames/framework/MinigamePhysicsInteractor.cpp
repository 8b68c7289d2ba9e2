/*
 * Feeds each finger or mouse button through TestTouchPoint once a frame, which finds or claims a
 * tracker in `touchTrackers`, moves that tracker's point and then hands over to PickUp or Release.
 * The trackers are the state shared between frames: a `fingerId` of -1 marks one as free, and
 * `pickUpJoint` is set while something is held. FreeTrackers has to run before the first touch,
 * because it caches the rigidbody through which a point is steered. Start must also have run for
 * the touch plane to follow the configured fields.
 */
#include "minigames/framework/MinigamePhysicsInteractor.h"

#include <algorithm>

#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Joint.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

// `cachedPointRB` and `pickUpJoint` stay out of the table, as they are filled at run time by
// FreeTrackers and PickUp.
Engine::MemberTable MinigamePhysicsInteractor::TouchTracker::MakeMemberTable() {
  using T = MinigamePhysicsInteractor::TouchTracker;
  return Engine::MemberTableBuilder<T>("MinigamePhysicsInteractor.TouchTracker")
      .Field("point", &T::point)
      .Field("fingerId", &T::fingerId)
      .Field("worldPos", &T::worldPos)
      .Build();
}

Engine::MemberTable MinigamePhysicsInteractor::MakeMemberTable() {
  using M = MinigamePhysicsInteractor;
  return Engine::MemberTableBuilder<M>("MinigamePhysicsInteractor")
      .Field("gameCamera", &M::gameCamera)
      .Field("primaryInteractionLayer", &M::primaryInteractionLayer)
      .Field("secondaryInteractionLayer", &M::secondaryInteractionLayer)
      .Field("touchPlaneNormal", &M::touchPlaneNormal)
      .Field("touchPlaneDistance", &M::touchPlaneDistance)
      .Field("touchTrackerFollowSpeed", &M::touchTrackerFollowSpeed)
      .Field("touchTrackers", &M::touchTrackers)
      .Build();
}
KVRT_BUNDLE_COMPONENT(MinigamePhysicsInteractor);

// A copy keeps the settings and trackers but none of the listeners.
MinigamePhysicsInteractor::MinigamePhysicsInteractor(const MinigamePhysicsInteractor& other)
    : SceneBehaviour(other),
      gameCamera(other.gameCamera),
      primaryInteractionLayer(other.primaryInteractionLayer),
      secondaryInteractionLayer(other.secondaryInteractionLayer),
      touchPlaneNormal(other.touchPlaneNormal),
      touchPlaneDistance(other.touchPlaneDistance),
      touchTrackerFollowSpeed(other.touchTrackerFollowSpeed),
      touchTrackers(other.touchTrackers) {}

// Each step may come up empty: no joint, a joint with no connected body, or a body that is gone
// all give null, so callers must test the result.
Engine::GameObject* MinigamePhysicsInteractor::TouchTracker::pickedUpObject() const {
  Engine::CharacterJoint* joint = pickUpJoint.get();
  Engine::Rigidbody* body = joint ? joint->connectedBody() : nullptr;
  return body ? body->gameObject() : nullptr;
}

// Besides resetting, this is where `cachedPointRB` gets its value. A tracker added after the
// component was enabled has no cached body until the next enable or disable, and its point would
// be placed once and then not follow the finger.
void MinigamePhysicsInteractor::FreeTrackers() {
  for (TouchTracker& tracker : touchTrackers) {
    Engine::GameObject* point = tracker.point.get();
    tracker.cachedPointRB = point ? point->GetComponent<Engine::Rigidbody>() : nullptr;
    tracker.worldPos = {};
    tracker.fingerId = -1;
    if (point) point->SetActive(false);
    if (Engine::CharacterJoint* joint = tracker.pickUpJoint.get()) Engine::Object::Destroy(joint);
    tracker.pickUpJoint = nullptr;
  }
}

void MinigamePhysicsInteractor::OnEnable() { FreeTrackers(); }
void MinigamePhysicsInteractor::OnDisable() { FreeTrackers(); }

// The plane is built once here, so changing the normal or distance fields later does not move it.
void MinigamePhysicsInteractor::Start() { _touchPlane = Engine::Plane(touchPlaneNormal, touchPlaneDistance); }

void MinigamePhysicsInteractor::Update() {
  using Engine::Input;
  const int count = Input::touchCount();
  // Mouse buttons are read only when no finger is down, so a touch that the platform also reports
  // as a mouse click is not handled twice.
  if (count > 0) {
    for (int i = 0; i < count; ++i) {
      const Input::Touch touch = Input::GetTouch(i);
      const bool began = touch.phase == Input::TouchPhase::Began;
      // A touch counts as down in its first frame too, so a Began touch arrives with both `down`
      // and `began` set, while Ended and Canceled arrive with `down` false.
      const bool down = began || touch.phase == Input::TouchPhase::Moved || touch.phase == Input::TouchPhase::Stationary;
      const bool ended = touch.phase == Input::TouchPhase::Ended || touch.phase == Input::TouchPhase::Canceled;
      TestTouchPoint({touch.position.x, touch.position.y, 0}, down, began, ended, touch.fingerId);
    }
    return;
  }
  const Engine::Vector3 mouse = Input::mousePosition();
  for (int button = 0; button < 2; ++button)
    TestTouchPoint(mouse, Input::GetMouseButton(button), Input::GetMouseButtonDown(button),
                   Input::GetMouseButtonUp(button), button);
}

// Only the one hit the raycast reports for each mask is looked at. An untagged collider hit on the
// primary layers therefore hides a tagged one behind it on those layers, but the secondary layers
// are still tried. `hitPoint` is written only when a collider is returned.
Engine::Collider* MinigamePhysicsInteractor::PickupUnder(Engine::Vector3 screenPoint, Engine::Vector3& hitPoint) const {
  Engine::Camera* camera = gameCamera.get();
  if (!camera) return nullptr;
  const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  for (int32_t mask : {primaryInteractionLayer, secondaryInteractionLayer}) {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(ray, hit, camera->farClipPlane, mask)) continue;
    if (hit.collider && hit.collider->gameObject()->CompareTag(kPickupTag)) {
      hitPoint = hit.point;
      return hit.collider;
    }
  }
  return nullptr;
}

void MinigamePhysicsInteractor::TestTouchPoint(Engine::Vector3 screenPoint, bool down, bool began, bool ended,
                                               int32_t fingerId) {
  TouchTracker* tracker = nullptr;
  // A new touch takes the first free tracker, and later frames find it again by finger id. With
  // two trackers, a third finger finds none free and is ignored, and its later frames match no
  // tracker either.
  if (began) {
    for (TouchTracker& t : touchTrackers)
      if (t.fingerId < 0) {
        tracker = &t;
        break;
      }
  } else if (down || ended) {
    for (TouchTracker& t : touchTrackers)
      if (t.fingerId == fingerId) {
        tracker = &t;
        break;
      }
  }
  if (!tracker) return;
  tracker->fingerId = fingerId;

  bool held = false;
  Engine::GameObject* point = tracker->point.get();
  // The upper bounds are exclusive: on a screen 1920 wide, x = 1919 is on it and x = 1920 is off.
  const bool onScreen = screenPoint.x >= 0 && screenPoint.x < static_cast<float>(Engine::Screen::width()) &&
                        screenPoint.y >= 0 && screenPoint.y < static_cast<float>(Engine::Screen::height());
  if (down && onScreen) {
    if (Engine::Camera* camera = gameCamera.get()) {
      const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
      float enter = 0;
      // When the ray misses the plane, `worldPos` keeps its last value and the point goes on
      // heading there.
      if (_touchPlane.Raycast(ray, enter)) tracker->worldPos = ray.GetPoint(enter);
    }
    if (point && point->activeSelf()) {
      if (Engine::Rigidbody* body = tracker->cachedPointRB.get()) {
        // The point is steered by velocity rather than moved directly, so the joint drags the held
        // body through the physics. With a follow speed of 5, a gap of 2 gives speed 2 × 1 × 5 =
        // 10, while a gap of 0.5 gives 0.5 × 0.5 × 5 = 1.25, which softens the arrival.
        const Engine::Vector3 d = tracker->worldPos - body->position();
        body->SetVelocity(d * std::min(d.magnitude(), 1.0f) * touchTrackerFollowSpeed);
      }
    } else if (point) {
      // On the first frame the point jumps to the finger before it is activated, and its old speed
      // is cleared. This must come before PickUp, which measures its offset from the point's
      // position.
      point->transform()->SetPosition(tracker->worldPos);
      point->SetActive(true);
      if (Engine::Rigidbody* body = tracker->cachedPointRB.get()) body->SetVelocity({});
    }
    held = true;
  } else {
    if (point) point->SetActive(false);
  }

  if (down) {
    Engine::Vector3 hitPoint;
    if (Engine::Collider* hit = PickupUnder(screenPoint, hitPoint)) {
      const bool pickedUp = began;
      if (began) PickUp(*tracker, hit, hitPoint);
      OnMiniGameObjectTouched(hit, hitPoint, pickedUp);
    }
  }

  // Only lifting the finger frees the tracker. A finger that slides off the screen loses its
  // object but keeps its tracker, so sliding back shows the point again without grabbing anything,
  // since a grab needs `began`.
  if (ended) {
    tracker->fingerId = -1;
    Release(*tracker);
  } else if (!held) {
    Release(*tracker);
  }
}

void MinigamePhysicsInteractor::PickUp(TouchTracker& tracker, Engine::Collider* hitCollider, Engine::Vector3 hitPoint) {
  Engine::Rigidbody* body = hitCollider->attachedRigidbody();
  Engine::GameObject* point = tracker.point.get();
  if (!body || !point) return;
  // The body has to be dynamic for the joint to pull it. Release does not set it back to
  // kinematic.
  body->SetIsKinematic(false);
  Engine::Transform* bodyTransform = body->transform();
  // The grabbed spot is stored in the body's own space before anything moves, so it stays valid
  // after the shift. With a hit at (1, 2, 0) and the point at (1, 2, -0.5), the offset is (0, 0,
  // -0.5), which brings the spot onto the point if no ancestor has a body.
  const Engine::Vector3 localHit = bodyTransform->InverseTransformPoint(hitPoint);
  const Engine::Vector3 offset = point->transform()->position() - hitPoint;
  for (Engine::Transform* t = bodyTransform; t; t = t->parent()) {
    Engine::Rigidbody* each = t->gameObject()->GetComponent<Engine::Rigidbody>();
    if (!each) continue;
    // The parent is remembered and restored because the loop climbs through `t->parent()`; left
    // detached, the walk would stop at the first body.
    Engine::Transform* parent = t->parent();
    t->SetParent(nullptr, true);
    each->SetIsKinematic(false);
    t->SetPosition(t->position() + offset);
    t->SetParent(parent, true);
  }
  // The old joint is removed at once, not at the end of the frame, so the point does not carry two
  // joints while the new one is set up.
  if (Engine::CharacterJoint* old = tracker.pickUpJoint.get()) Engine::Object::DestroyImmediate(old);
  auto* joint = point->AddComponent<Engine::CharacterJoint>();
  // Automatic anchoring would compute its own connected anchor in place of `localHit`.
  joint->SetAutoConfigureConnectedAnchor(false);
  joint->SetAnchor({});
  joint->SetConnectedAnchor(localHit);
  joint->SetAxis(point->transform()->forward());
  joint->lowTwistLimit = -180;
  joint->highTwistLimit = 180;
  joint->swing1Limit = 120;
  joint->swing2Limit = 120;
  joint->SetConnectedBody(body);
  joint->Apply();
  tracker.pickUpJoint = joint;
}

// Can be called every frame: without a joint it returns at once, so an off-screen finger raises
// the event a single time. The held object is read before the joint goes, since it is reached
// through the joint. If that object has been destroyed meanwhile, the joint is dropped without an
// event.
void MinigamePhysicsInteractor::Release(TouchTracker& tracker) {
  Engine::CharacterJoint* joint = tracker.pickUpJoint.get();
  if (!joint) return;
  if (Engine::GameObject* held = tracker.pickedUpObject()) OnMiniGameObjectReleased(held);
  Engine::Object::Destroy(joint);
  tracker.pickUpJoint = nullptr;
}
