// The social prop: who counts (the action's animation, pets never, one count per matching
// action), when the event starts and stops, the local player's one achievement step and mission
// progress, RANDOM selection, `stayUntilLevelLoad`, `toggleObjects` with an object on at start, and
// the start-loop-end sequence of `forceFinishAnimation`.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Pet.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"
#include "world/interactive/InteractiveSocial.h"

namespace {

using Engine::GameObject;
using State = InteractiveSocial::EventState;

// The tests stand in for the engine: they call MStart, OnTriggerEnter, OnTriggerExit and MUpdate
// on the prop themselves, so nothing about the prop is checked until the test asks for its next
// MUpdate.
class InteractiveSocialTest : public ::testing::Test {
 protected:
  // The action chart has to be registered before a prop is built, because the prop turns its
  // action ids into animation names through it. The local player gets id 7, well away from the ids
  // from 101 up that Body gives to others.
  InteractiveSocialTest() : net_(true, 0.1) {
    actions_ = GameObject::Create("actions")->AddComponent<AvatarActionChartData>();
    actions_->SetInstance();
    Action("602", "Dance");
    Action("603", "dance");  // a second action with the same animation
    Action("604", "Cheer");
    me_ = UserInfo::Create("me", UserNameStatus{}, 7);
    UserInfo::Me::SetUser(me_);
  }
  // The local user is static state, so it is cleared here; otherwise it would outlive the fixture
  // and be found by the next test.
  ~InteractiveSocialTest() override { UserInfo::Me::SetUser(nullptr); }

  void Action(const std::string& id, const std::string& animation) {
    auto def = std::make_shared<AvatarActionDef>();
    def->defID = id;
    def->animationName = animation;
    actions_->CacheDef(def);
  }
  // A prop needing `count` avatars doing the actions, with `objects` social objects (off at start).
  InteractiveSocial* Prop(int count, std::vector<std::string> actions, int objects = 1) {
    // MStart comes last because it works from what is filled in above it: the action ids become
    // actionAnim, and the objects' on or off state at that moment is what a later start reverses.
    GameObject* root = GameObject::Create("DanceFloor");
    root->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    auto* prop = root->AddComponent<InteractiveSocial>();
    prop->socialCount = count;
    for (const std::string& id : actions) prop->socialActions.push_back({id});
    for (int i = 0; i < objects; ++i) {
      GameObject* object = GameObject::Create("Lights" + std::to_string(i));
      // Switched off before MStart, so a started event shows up as activeSelf() turning true.
      object->SetActive(false);
      prop->socialObjects.emplace_back(object);
    }
    prop->MStart();
    return prop;
  }
  // An avatar body playing `animation` (the local player's when `local`, a pet's when `pet`).
  ActorMesh* Body(const std::string& animation, bool local = false, bool pet = false) {
    GameObject* go = GameObject::Create("actor");
    go->AddComponent<Engine::BoxCollider>();
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    // A pet carries an Actor_Pet and an avatar def but no ActorBase, so it has no user behind it.
    // Its animation is set like anyone else's, which leaves the pet rule as the reason it is not
    // counted.
    if (pet) {
      go->AddComponent<Actor_Pet>();
      mesh->SetAvatarDef(std::make_shared<AvatarDef>());
    } else {
      ActorBase* actor = go->AddComponent<ActorBase>();
      // The counter also moves on for the local body, which then ignores it. With the local body
      // made first, the next avatar is "other2" with id 102; ids stay distinct either way.
      const int other = ++others_;
      actor->userInfo = local ? me_ : UserInfo::Create("other" + std::to_string(other), UserNameStatus{}, 100 + other);
    }
    mesh->SetCurrentAnimationName(animation);
    return mesh;
  }
  // Hands the body's collider straight to the trigger callback, so no physics step and no
  // overlapping positions are needed.
  static void Enter(InteractiveSocial* prop, ActorMesh* body) {
    prop->OnTriggerEnter(body->gameObject()->GetComponent<Engine::Collider>());
  }
  size_t Sent(const std::string& command) {
    size_t n = 0;
    for (const SentRequest& r : net_.Sent()) n += r.command == command;
    return n;
  }

  // Declared first, so it is built before the other members and destroyed after them.
  TestSupport::NetHarness net_;
  AvatarActionChartData* actions_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  int others_ = 0;
};

// Traces the count against a threshold of 3: two dancers and one idle body give 2 and no start,
// the idle one joining in gives 3 and a start, and one dancer leaving gives 2 again and a stop.
TEST_F(InteractiveSocialTest, ACountOfThreeNeedsThreeDancersAndBreakingUpStopsIt) {
  InteractiveSocial* prop = Prop(3, {"602"});
  // The chart holds "Dance" but the prop keeps it in lower case. Bodies playing "DANCE" and
  // "dance" both match, so the comparison ignores case.
  EXPECT_EQ(prop->actionAnim, std::vector<std::string>{"dance"});
  ActorMesh* a = Body("DANCE");
  ActorMesh* b = Body("dance");
  ActorMesh* idle = Body("Movement");
  for (ActorMesh* body : {a, b, idle}) Enter(prop, body);
  prop->MUpdate();
  EXPECT_EQ(prop->socialActionCount, 2);
  EXPECT_EQ(prop->eventState, State::STOPPED);
  EXPECT_FALSE(prop->socialObjects[0]->activeSelf());

  // The body is already inside and does not enter again. The prop reads current animations on each
  // MUpdate, so a change of animation is enough to alter the count.
  idle->SetCurrentAnimationName("Dance");
  prop->MUpdate();
  EXPECT_EQ(prop->eventState, State::START);
  EXPECT_TRUE(prop->socialObjects[0]->activeSelf()) << "toggled to the opposite of its state at start";

  prop->OnTriggerExit(a->gameObject()->GetComponent<Engine::Collider>());
  prop->MUpdate();
  EXPECT_EQ(prop->eventState, State::STOPPED) << "without forceFinishAnimation a stop resets at once";
  EXPECT_FALSE(prop->socialObjects[0]->activeSelf());
}

TEST_F(InteractiveSocialTest, PetsNeverCountAndTwoActionsOfOneAnimationCountAnAvatarTwice) {
  // 602 and 603 share one animation and 699 has no def, so three ids leave two equal entries. One
  // dancer matches both and reaches the count of 2 alone.
  InteractiveSocial* prop = Prop(2, {"602", "603", "699"});
  EXPECT_EQ(prop->actionAnim, (std::vector<std::string>{"dance", "dance"})) << "a missing action def is left out";
  EXPECT_TRUE(net_.t().log().Contains("actionDef is NULL"));
  // The pet goes in alone and is checked first, so the 0 cannot be hidden by another body's
  // matches.
  Enter(prop, Body("Dance", false, true));
  prop->MUpdate();
  EXPECT_EQ(prop->socialActionCount, 0);
  Enter(prop, Body("Dance"));
  prop->MUpdate();
  EXPECT_EQ(prop->socialActionCount, 2);
  EXPECT_EQ(prop->eventState, State::START);
}

TEST_F(InteractiveSocialTest, TheLocalPlayerSendsOneAchievementStepAndProgressesTheMissionInFullGroups) {
  InteractiveSocial* prop = Prop(2, {"604"});
  prop->missionDefID = "m1";
  prop->missionTaskDefID = "t1";
  // One cheering local player out of the two needed: the achievement step is sent although the
  // event does not start. The second MUpdate shows that it is not repeated while the player goes
  // on cheering.
  ActorMesh* mine = Body("Cheer", true);
  Enter(prop, mine);
  Enter(prop, Body("Movement"));
  prop->MUpdate();
  prop->MUpdate();
  EXPECT_EQ(Sent("qpr"), 1u) << "once per object";
  EXPECT_EQ(prop->eventState, State::STOPPED);
  // No mission def is cached, so asking for the mission step leaves this log line. Counting it
  // tells whether and how often the step was asked for.
  const char* missionAsked = "invalid mission ID: m1";
  EXPECT_EQ(net_.t().log().Count(missionAsked), 0u) << "no mission step outside a full group";
  // The update between leaving and returning lets the prop see the player gone. The second
  // cheering avatar then makes the group full, 2 of 2, while the idle one still adds nothing.
  prop->OnTriggerExit(mine->gameObject()->GetComponent<Engine::Collider>());
  prop->MUpdate();
  Enter(prop, mine);
  Enter(prop, Body("Cheer"));
  prop->MUpdate();
  EXPECT_TRUE(prop->_hasSentAchievement);
  EXPECT_EQ(prop->eventState, State::START);
  EXPECT_EQ(Sent("qpr"), 1u) << "not again after leaving and coming back";
  EXPECT_EQ(net_.t().log().Count(missionAsked), 1u) << "the full group's frame asks for the mission step";
}

TEST_F(InteractiveSocialTest, RandomSelectionNeverRepeatsThePreviousObject) {
  InteractiveSocial* prop = Prop(1, {"602"}, 3);
  prop->eventSelection = InteractiveSocial::EEventSelection::RANDOM;
  ActorMesh* dancer = Body("Dance");
  Enter(prop, dancer);
  GameObject* previous = nullptr;
  // The first round has no previous object, so 39 draws are compared. If repeats were allowed
  // among three objects, all 39 would differ by chance about once in seven million runs.
  for (int round = 0; round < 40; ++round) {
    prop->MUpdate();
    ASSERT_EQ(prop->eventState, State::START);
    GameObject* chosen = prop->lastRandomObject.get();
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(chosen, previous) << "round " << round;
    int active = 0;
    for (const auto& o : prop->socialObjects) active += o->activeSelf();
    EXPECT_EQ(active, 1) << "only the drawn object reacts";
    previous = chosen;
    // Stopping puts the drawn object back to its state at start, which keeps the count of active
    // objects at 1 in the next round. The dance is set again without an update, so the next draw
    // happens at the top of the loop.
    dancer->SetCurrentAnimationName("Movement");
    prop->MUpdate();
    dancer->SetCurrentAnimationName("Dance");
  }
  // With a single object there is nothing else to draw, and the selection must still return it.
  InteractiveSocial* single = Prop(1, {"602"}, 1);
  single->eventSelection = InteractiveSocial::EEventSelection::RANDOM;
  Enter(single, Body("Dance"));
  single->MUpdate();
  EXPECT_EQ(single->lastRandomObject.get(), single->socialObjects[0].get());
}

// Runs two full start and stop rounds, because the flag lets the first stop through and holds the
// event from the second start on.
TEST_F(InteractiveSocialTest, StayUntilLevelLoadIgnoresEveryStopAfterTheFirst) {
  InteractiveSocial* prop = Prop(1, {"602"});
  prop->stayUntilLevelLoad = true;
  ActorMesh* dancer = Body("Dance");
  Enter(prop, dancer);
  prop->MUpdate();
  dancer->SetCurrentAnimationName("Movement");
  prop->MUpdate();
  EXPECT_EQ(prop->eventState, State::STOPPED) << "the first stop happens";
  dancer->SetCurrentAnimationName("Dance");
  prop->MUpdate();
  EXPECT_EQ(prop->eventState, State::START);
  dancer->SetCurrentAnimationName("Movement");
  prop->MUpdate();
  EXPECT_EQ(prop->eventState, State::START) << "later stops are ignored";
  EXPECT_TRUE(prop->socialObjects[0]->activeSelf());
}

TEST_F(InteractiveSocialTest, EmptyObjectsSwitchThePropOffAndAnObjectOnAtStartIsSwitchedOffAndPlaysNothing) {
  InteractiveSocial* empty = Prop(0, {"602"}, 0);
  EXPECT_FALSE(empty->gameObject()->activeSelf());

  // Built by hand since Prop switches its objects off first, and this case needs one that is on
  // when MStart runs.
  GameObject* root = GameObject::Create("Prop");
  auto* prop = root->AddComponent<InteractiveSocial>();
  prop->socialActions.push_back({"602"});
  prop->socialCount = 1;
  GameObject* lit = GameObject::Create("Lit");
  auto* animation = lit->AddComponent<Engine::Animation>();
  animation->clip = std::make_shared<Engine::AnimationClip>("spin");
  // Two seconds is far longer than the single update below, so a clip that had been started would
  // still be playing when isPlaying() is read.
  animation->clip->SetLength(2);
  prop->socialObjects.emplace_back(lit);
  prop->MStart();
  Enter(prop, Body("Dance"));
  prop->MUpdate();
  EXPECT_FALSE(lit->activeSelf());
  EXPECT_EQ(prop->eventState, State::STOPPED) << "it played nothing";
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(InteractiveSocialTest, AnAnimationWithoutADefaultClipPlaysItsFirstStateWhichBecomesItsDefault) {
  InteractiveSocial* prop = Prop(1, {"602"});
  // Added after Prop has already run MStart, so the prop has to find the animation when the event
  // starts. AddClip leaves the default clip null, as the assertion below confirms.
  auto* animation = prop->socialObjects[0]->AddComponent<Engine::Animation>();
  auto wave = std::make_shared<Engine::AnimationClip>("wave");
  wave->SetLength(2);
  animation->AddClip(wave);
  animation->AddClip(std::make_shared<Engine::AnimationClip>("bow"));
  ASSERT_EQ(animation->clip, nullptr);
  Enter(prop, Body("Dance"));
  prop->MUpdate();
  ASSERT_EQ(prop->eventState, State::START);
  EXPECT_EQ(animation->clip, wave);
  EXPECT_TRUE(animation->IsPlaying("wave"));
}

TEST_F(InteractiveSocialTest, ForceFinishRunsStartLoopAndEndClips) {
  GameObject* root = GameObject::Create("Stage");
  auto* prop = root->AddComponent<InteractiveSocial>();
  prop->socialActions.push_back({"602"});
  prop->socialCount = 1;
  prop->forceFinishAnimation = true;
  // Without toggling, the curtain stays on and can play. With it, an object on at start would be
  // switched off and the clips would never run.
  prop->toggleObjects = false;
  auto clip = [](const char* name, float length) {
    auto c = std::make_shared<Engine::AnimationClip>(name);
    c->SetLength(length);
    return c;
  };
  prop->legacyAnimationClip_Start = clip("start", 1);
  prop->legacyAnimationClip_Loop = clip("loop", 1);
  prop->legacyAnimationClip_End = clip("end", 1);
  GameObject* curtain = GameObject::Create("Curtain");
  auto* animation = curtain->AddComponent<Engine::Animation>();
  animation->clip = prop->legacyAnimationClip_Start;
  prop->socialObjects.emplace_back(curtain);
  prop->MStart();
  ActorMesh* dancer = Body("Dance");
  Enter(prop, dancer);
  // Each step advances the runtime by 0.1 s before the prop updates, so the prop sees clip time
  // that has already passed. A clip of 1 s takes 10 steps, and 12 leave a margin.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      net_.t().Frames(1);
      prop->MUpdate();
    }
  };
  frames(1);
  EXPECT_EQ(prop->eventState, State::START);
  frames(12);
  EXPECT_EQ(prop->eventState, State::LOOP) << "the start clip ran out";
  EXPECT_EQ(animation->clip->name, "loop");
  // Ten steps are the whole length of the loop clip, so the state holds past the point where a
  // clip played once would have ended.
  frames(10);
  EXPECT_EQ(prop->eventState, State::LOOP) << "the loop goes on";
  dancer->SetCurrentAnimationName("Movement");
  frames(1);
  EXPECT_EQ(prop->eventState, State::END);
  frames(12);
  EXPECT_EQ(animation->clip->name, "end");
  EXPECT_EQ(prop->eventState, State::STOPPED);
  // A further 1.2 s shows that the finished end clip does not lead back into another state, and no
  // object is left with a timer running.
  frames(12);
  EXPECT_EQ(prop->eventState, State::STOPPED) << "back at rest after the end clip";
  EXPECT_EQ(prop->objectsWithTimer, 0);
}

}  // namespace
