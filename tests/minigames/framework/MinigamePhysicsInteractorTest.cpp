// The mini-game touch grabber on the engine's physics: a finger that begins on a pick-up ties it
// to the touch point with a joint and reports it, a held finger reports again without picking up,
// lifting or sliding off the screen releases, a finger that begins on empty space picks nothing
// up, and the touch point chases the finger with the squared-then-linear gain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Joint.h"
#include "engine/Rigidbody.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "minigames/framework/MinigamePhysicsInteractor.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

struct GrabberScene {
  MinigamePhysicsInteractor* grabber = nullptr;
  Engine::Camera* camera = nullptr;
  GameObject* box = nullptr;
  std::vector<std::string> events;

  // An orthographic camera at z -10, the touch plane z 0.5, one tracker, a pick-up box at the
  // origin and an untagged one at x 3.
  void Build(TestRuntime& t) {
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition({0, 0, -10});
    camera = eye->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    box = GameObject::Create("Box");
    box->SetTag(MinigamePhysicsInteractor::kPickupTag);
    box->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
    box->AddComponent<Engine::BoxCollider>();
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetPosition({3, 0, 0});
    plain->AddComponent<Engine::BoxCollider>();
    GameObject* holder = GameObject::Create("Grabber");
    holder->SetActive(false);
    GameObject* point = GameObject::Create("Point");
    point->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
    grabber = holder->AddComponent<MinigamePhysicsInteractor>();
    grabber->gameCamera = camera;
    grabber->primaryInteractionLayer = 1;
    MinigamePhysicsInteractor::TouchTracker tracker;
    tracker.point = point;
    grabber->touchTrackers.push_back(tracker);
    grabber->onMinigameObjectTouched.Add([this](Engine::Collider* c, Vector3, bool picked) {
      events.push_back("touched " + c->gameObject()->name() + (picked ? " picked" : ""));
    });
    grabber->onMinigameObjectReleased.Add([this](GameObject* o) { events.push_back("released " + o->name()); });
    holder->SetActive(true);
    t.Frames(1);
  }
  Vector3 Screen(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    s.z = 0;
    return s;
  }
  MinigamePhysicsInteractor::TouchTracker& tracker() { return grabber->touchTrackers[0]; }
};

TEST(MinigamePhysicsInteractorTest, AFingerOnAPickupGrabsItWithAJointAndLiftingReleasesIt) {
  TestRuntime t;
  GrabberScene s;
  s.Build(t);
  s.grabber->TestTouchPoint(s.Screen({0, 0, 0}), true, true, false, 7);
  ASSERT_NE(s.tracker().pickUpJoint.get(), nullptr);
  EXPECT_EQ(s.tracker().pickedUpObject(), s.box);
  EXPECT_EQ(s.tracker().fingerId, 7);
  EXPECT_NEAR(s.tracker().worldPos.z, 0.5f, 1e-5f) << "the default plane is z = 0.5";
  s.grabber->TestTouchPoint(s.Screen({0, 0, 0}), true, false, false, 7);
  s.grabber->TestTouchPoint(s.Screen({0, 0, 0}), false, false, true, 7);
  EXPECT_EQ(s.events, (std::vector<std::string>{"touched Box picked", "touched Box", "released Box"}));
  EXPECT_EQ(s.tracker().pickUpJoint.get(), nullptr);
  EXPECT_EQ(s.tracker().fingerId, -1);
}

TEST(MinigamePhysicsInteractorTest, AFingerBeganOnEmptySpaceOrAnUntaggedBodyPicksNothingUp) {
  TestRuntime t;
  GrabberScene s;
  s.Build(t);
  s.grabber->TestTouchPoint(s.Screen({3, 0, 0}), true, true, false, 1);  // untagged
  s.grabber->TestTouchPoint(s.Screen({0, 0, 0}), true, false, false, 1);  // slides onto the box
  EXPECT_EQ(s.events, (std::vector<std::string>{"touched Box"}));
  EXPECT_EQ(s.tracker().pickUpJoint.get(), nullptr);
}

TEST(MinigamePhysicsInteractorTest, AFingerSlidingOffTheScreenReleasesWhileStillDown) {
  TestRuntime t;
  GrabberScene s;
  s.Build(t);
  s.grabber->TestTouchPoint(s.Screen({0, 0, 0}), true, true, false, 2);
  s.grabber->TestTouchPoint({-5, 100, 0}, true, false, false, 2);
  EXPECT_EQ(s.events, (std::vector<std::string>{"touched Box picked", "released Box"}));
  EXPECT_FALSE(s.tracker().point->activeSelf());
}

TEST(MinigamePhysicsInteractorTest, TheTouchPointChasesTheFingerWithTheSquaredThenLinearGain) {
  TestRuntime t;
  GrabberScene s;
  s.Build(t);
  struct Case {
    float away;
    float speed;
  };
  for (const Case& c : {Case{0.5f, 1.25f}, Case{2.0f, 10.0f}}) {
    s.grabber->TestTouchPoint(s.Screen({-4, 3, 0}), true, true, false, 3);  // empty space: placed there
    s.grabber->TestTouchPoint(s.Screen({-4 + c.away, 3, 0}), true, false, false, 3);
    EXPECT_NEAR(s.tracker().cachedPointRB->velocity().magnitude(), c.speed, 1e-3f) << c.away;
    s.grabber->TestTouchPoint(s.Screen({-4, 3, 0}), false, false, true, 3);
  }
}

}  // namespace
