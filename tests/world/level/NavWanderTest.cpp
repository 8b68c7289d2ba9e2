// The wandering creature on a 40 × 40 floor: its run destination (towards the local avatar only
// when it runs towards and not from it), its idle-walk-idle round, its return when disabled, and
// the tap target that silences it and stops its chase.
#include <gtest/gtest.h>

#include <string>

#include "actors/Avatar_Local.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/Transform.h"
#include "support/NavMeshSource.h"
#include "support/TestRuntime.h"
#include "world/Touchable.h"
#include "world/level/NavWander.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

class NavWanderTest : public ::testing::Test {
 protected:
  NavWanderTest() {
    Engine::NavMeshSourceData floor;
    floor.name = "floor";
    // The floor reaches 20 each way from the origin, which leaves room for the walk and run radii
    // of 2 and 3 used below.
    TestNav::AddQuad(floor, {-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}, 0);
    EXPECT_TRUE(Engine::NavMesh::Load(floor));
    avatar_ = GameObject::Create("LocalAvatar")->AddComponent<Avatar_Local>();
    Avatar_Local::SetInstance(avatar_);
    // The avatar is 5 from the origin, where the creatures are made (3, 4, 5).
    avatar_->transform()->SetPosition({3, 0, 4});
  }
  ~NavWanderTest() override { Avatar_Local::SetInstance(nullptr); }
  // The object stays inactive while its parts are added, so the agent and the animator are in
  // place before the creature becomes active. It is made at the origin, which serves as its home
  // in the distance checks.
  NavWander* MakeCreature(bool withAnimator) {
    GameObject* go = GameObject::Create("critter");
    go->SetActive(false);
    go->AddComponent<Engine::NavMeshAgent>();
    if (withAnimator) go->AddComponent<Engine::Animator>();
    auto* wander = go->AddComponent<NavWander>();
    go->SetActive(true);
    wander->MOnEnable();
    return wander;
  }
  TestRuntime t_{0.1};
  Avatar_Local* avatar_ = nullptr;
};

TEST_F(NavWanderTest, ARunHeadsForTheAvatarOnlyWhenChasingWithoutFleeing) {
  struct Case {
    bool towards, from;
    bool toAvatar;
  };
  // Chasing needs the first flag set and the second clear; with both set, fleeing wins. Otherwise
  // the target lies within the run radius of 2 around the origin, at least 3 from the avatar, so
  // the two outcomes cannot be confused.
  for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, true, false}}) {
    NavWander* wander = MakeCreature(true);
    wander->_animationInfo.runTowardsPlayer = c.towards;
    wander->_animationInfo.runFromPlayer = c.from;
    wander->_animationInfo.runRadius = 2;
    wander->StateUpdate();  // idle first, the avatar 5 away: the next state is a run
    ASSERT_EQ(wander->_desiredState, NavWander::EState::RUN) << c.towards << c.from;
    // A desired state is only a request: it becomes the current state, with its speed and
    // destination, on the following update.
    wander->StateUpdate();
    EXPECT_EQ(wander->_currentState, NavWander::EState::RUN);
    const Vector3 to = wander->_agent->destination();
    if (c.toAvatar)
      EXPECT_LT(Vector3::Distance(to, {3, 0, 4}), 0.01f) << c.towards << c.from;
    else
      EXPECT_LE(Vector3::Distance(to, {0, 0, 0}), 2.01f) << c.towards << c.from;
    EXPECT_FLOAT_EQ(wander->_agent->speed(), 20);
    // Removed at once so that the next case starts with a single creature.
    Engine::Object::DestroyImmediate(wander->gameObject());
  }
}

TEST_F(NavWanderTest, ACreatureIdlesWalksAndGoesBackWhenDisabled) {
  // The avatar is moved about 21 away, so its nearness does not bring on a run as in the test
  // above.
  avatar_->transform()->SetPosition({15, 0, 15});
  NavWander* wander = MakeCreature(true);
  wander->_animationInfo.walkRadius = 3;
  wander->StateUpdate();
  EXPECT_EQ(wander->_currentState, NavWander::EState::IDLE);
  // One frame sets the time step to 0.1 s, and each later StateUpdate counts that step again. Two
  // calls make 0.2 s, short of the 0.25 s idle; the third makes 0.3 s and asks for the walk.
  t_.Frames(1);
  wander->StateUpdate();
  wander->StateUpdate();
  EXPECT_EQ(wander->_desiredState, NavWander::EState::IDLE) << "0.2 s of its 0.25 s idle";
  wander->StateUpdate();
  EXPECT_EQ(wander->_desiredState, NavWander::EState::WALK) << "after its 0.25 s idle";
  wander->StateUpdate();
  EXPECT_EQ(wander->_currentState, NavWander::EState::WALK);
  EXPECT_FLOAT_EQ(wander->_agent->speed(), 10);
  EXPECT_LE(Vector3::Distance(wander->_agent->destination(), {0, 0, 0}), 3.01f);
  // Put off its home by hand, so the exact return to the origin can only come from disabling.
  wander->transform()->SetPosition({5, 0, 5});
  wander->MOnDisable();
  EXPECT_EQ(wander->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(NavWanderTest, ATapSilencesTheCreatureAndStopsItsChaseAndASecondRestoresIt) {
  NavWander* wander = MakeCreature(false);
  // The flag starts out true, so the first tap has a chase to stop and the second has one to give
  // back.
  wander->_animationInfo.runTowardsPlayer = true;
  auto* touch = GameObject::Create("tap")->AddComponent<NavWanderTouchable>();
  touch->wanderScript = wander;
  // The start creates the tap target, an object of its own named "Touch", so the handle is checked
  // only after it.
  touch->MStart();
  ASSERT_NE(touch->touchable.get(), nullptr);
  EXPECT_EQ(touch->touchable->gameObject()->name(), "Touch");
  // Each tap toggles: the first clears the chase flag and reports the creature disabled, the
  // second undoes both.
  touch->touchable->TouchTap();
  EXPECT_FALSE(wander->_animationInfo.runTowardsPlayer);
  EXPECT_TRUE(touch->Disabled());
  touch->touchable->TouchTap();
  EXPECT_TRUE(wander->_animationInfo.runTowardsPlayer);
  EXPECT_FALSE(touch->Disabled());
}

}  // namespace
