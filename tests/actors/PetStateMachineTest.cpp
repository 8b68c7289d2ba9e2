// The pet's behaviour on the flat test room: mirroring its owner's actions, the follow node of a
// walking remote owner, the walk after a far owner, blinking, and a machine without a pet actor.
#include <gtest/gtest.h>

#include "actors/MoverRig.h"

#include <cmath>
#include <memory>

#include "actors/Actor_Dummy_StateMachine.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_StateMachine.h"
#include "data/defs/AvatarDef.h"
#include "model/PetInfo.h"

namespace {

using namespace ActorTests;
using States = Actor_Pet_StateMachine::PetAIStates;

class PetStateMachineTest : public MoverRig {
 protected:
  struct Pet {
    Actor_Pet* actor = nullptr;
    Actor_Pet_StateMachine* machine = nullptr;
  };
  // A built pet of `owner`, its primary pet, standing on its follow node.
  Pet MakePet(ActorBase* owner) {
    GameObject* go = GameObject::Create("(Pet) Bramble");
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    Pet pet;
    pet.actor = go->AddComponent<Actor_Pet>();
    go->AddComponent<Actor_Mover_World>();
    pet.machine = go->AddComponent<Actor_Pet_StateMachine>();
    EXPECT_TRUE(Build(mesh));
    pet.actor->setInfo(std::make_shared<PetInfo>(77));
    pet.actor->SetOwnerActor(owner);
    owner->ActivePetPrimary = pet.actor;
    go->transform()->SetPosition(owner->PetNodes()[0]->position());
    pet.actor->Mover()->MStart();
    return pet;
  }
};

TEST_F(PetStateMachineTest, APetMirrorsItsOwnersActionsAndLeavesIdlesAlone) {
  struct Case {
    const char* owner;
    const char* pet;
  };
  const Case cases[] = {
      {"Action_Sleep", "Action_Sleep"},
      {"Action_Hop", "Action_Hop"},
      {"Action_Wave", "Action_Dance"},
      {"World_Idle02", "Movement"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    Avatar_Network* owner = MakeRemote(31, {0, 0, 0});
    Pet pet = MakePet(owner);
    Step({pet.actor->Mover()}, 2);
    ASSERT_EQ(pet.machine->CurrentState(), States::FollowOwnerOrWander);
    owner->Mesh()->PlayAnim(c.owner, false);
    Step({pet.actor->Mover()}, 2);
    EXPECT_EQ(pet.actor->Mesh()->CurrentAnimationName(), c.pet);
    Engine::Object::DestroyImmediate(pet.actor->gameObject());
    Engine::Object::DestroyImmediate(owner->gameObject());
  }
}

TEST_F(PetStateMachineTest, AWalkingOwnerPullsTheFollowNodeBehindAndAFarPetWalksBack) {
  Avatar_Network* owner = MakeRemote(32, {0, 0, 0});
  Pet pet = MakePet(owner);
  Actor_Mover_World* mover = pet.actor->Mover();
  Step({mover}, 2);
  EXPECT_EQ(mover->NavType(), ActorMoverNavType::SmoothFollowTarget);
  EXPECT_FLOAT_EQ(mover->navMaxSpeed, 9);
  // Another player's primary pet stays 0.9 behind a walking owner.
  owner->Mover()->VelocityMagnitude = 2;
  Step({mover}, 1);
  EXPECT_FLOAT_EQ(owner->PetNodes()[0]->localPosition().z, -0.9f);
  EXPECT_FLOAT_EQ(owner->petNodeRotDest, 0);
  // 3 units or more from the node: a path there, asked again at most once a second.
  owner->Mover()->VelocityMagnitude = 0;
  pet.actor->transform()->SetPosition(owner->PetNodes()[0]->position() + Vector3{6, 0, 0});
  Step({}, 1);
  EXPECT_EQ(mover->NavType(), ActorMoverNavType::StandardPathFind);
  EXPECT_TRUE(mover->HasUpdateNodeQueue());
}

// A plain pet closes its eyes ("Eye05") every 3 to 5 s; one whose def says "dontBlink" never does.
TEST_F(PetStateMachineTest, APetBlinksEveryFewSecondsUnlessItsDefSaysItNeverBlinks) {
  Avatar_Local* owner = MakeLocal(true);
  for (const bool dontBlink : {false, true}) {
    SCOPED_TRACE(dontBlink ? "dontBlink" : "blinks");
    Pet pet = MakePet(owner);
    auto def = std::make_shared<AvatarDef>();
    def->defID = pet.actor->Info()->defID();
    def->dontBlink = dontBlink;
    pet.actor->Info()->def = def;
    ASSERT_EQ(pet.actor->Info()->Def(), def);
    bool closed = false;
    for (int frame = 0; frame < 420 && !closed; ++frame) {
      Step({pet.actor->Mover()});
      closed = pet.actor->Mesh()->EyeMeshID() == "Eye05";
    }
    EXPECT_EQ(closed, !dontBlink);
    Engine::Object::DestroyImmediate(pet.actor->gameObject());
  }
}

TEST_F(PetStateMachineTest, AMachineWithoutAPetActorRefusesEveryState) {
  GameObject* go = GameObject::Create("Stray");
  auto* machine = go->AddComponent<Actor_Pet_StateMachine>();
  machine->SetState(States::Sit_Idle);
  EXPECT_EQ(net_.t().log().Count("Pet Stray state machine cannot find Actor_Pet"), 1u);
  EXPECT_EQ(net_.t().log().Count("Pet Stray failed to set state Sit_Idle due to missing actor"), 1u);
  EXPECT_EQ(machine->currentState(), -1);
}

// A dummy idles 10 to 29 s, then does one random thing and idles again.
TEST_F(PetStateMachineTest, ADummyIdlesAtLeastTenSecondsThenDoesOneRandomThingNearby) {
  using DummyState = Actor_Dummy_StateMachine::DummyAIState;
  GameObject* go = GameObject::Create("(Actor_Dummy) Fern");
  go->transform()->SetPosition({2, 0, 3});
  ActorMesh* mesh = go->AddComponent<ActorMesh>();
  auto* dummy = go->AddComponent<Actor_Dummy>();
  auto* machine = go->AddComponent<Actor_Dummy_StateMachine>();
  dummy->SetQualities(AssetQualityLevel::High);
  ASSERT_TRUE(Build(mesh));
  Actor_Mover_World* mover = dummy->Mover();
  mover->MStart();
  dummy->Init();  // as the end of a look rebuild does
  ASSERT_EQ(machine->avatar.get(), dummy);
  EXPECT_EQ(machine->CurrentState(), DummyState::Idle);
  Step({mover}, 9 * 60);
  EXPECT_EQ(machine->CurrentState(), DummyState::Idle) << "at least 10 s";

  // By 31 s the idle has ended and one random thing was done: the dummy idles again, or runs to
  // a point within 5 units of where it stood.
  Step({mover}, 22 * 60);
  EXPECT_NE(machine->CurrentState(), DummyState::RandomAction);
  const Vector3 at = go->transform()->position();
  EXPECT_LE(std::fabs(at.x - 2), 5.01f);
  EXPECT_LE(std::fabs(at.z - 3), 5.01f);
}

}  // namespace
