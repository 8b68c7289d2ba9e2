// A pet's play with den toys on the flat test room: the toys are den items with their model and
// data object in place; the pet has no owner (a den pet).
#include <gtest/gtest.h>

#include "actors/MoverRig.h"

#include <memory>
#include <string>

#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_StateMachine.h"
#include "core/messaging/CoreMessageManager.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Asset.h"
#include "engine/Renderer.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/den/DenFurnishingMessages.h"

namespace {

using namespace ActorTests;
using States = Actor_Pet_StateMachine::PetAIStates;
using Engine::Quaternion;

class PetDenToysTest : public MoverRig {
 protected:
  // The item list is static, so entries left in it would point at this test's toys during the next
  // one.
  ~PetDenToysTest() override { DenItemManager::denItems().clear(); }
  // Two components of one game object, not owned here. Both pointers dangle once that object is
  // destroyed.
  struct Pet {
    Actor_Pet* actor = nullptr;
    Actor_Pet_StateMachine* machine = nullptr;
  };
  Pet MakePet(Vector3 at) {
    GameObject* go = GameObject::Create("(Pet) Bramble");
    go->transform()->SetPosition(at);
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    Pet pet;
    pet.actor = go->AddComponent<Actor_Pet>();
    go->AddComponent<Actor_Mover_World>();
    pet.machine = go->AddComponent<Actor_Pet_StateMachine>();
    EXPECT_TRUE(Build(mesh));
    // Added after the build because MeshObject comes from it, and the cached model has no head of
    // its own. A toy worn by the pet is parented to this node.
    GameObject::Create("Head")->transform()->SetParent(mesh->MeshObject()->transform(), false);
    // The inventory id 77 is also the default in SendPerch and part of the "invId77" tag; the
    // three must agree.
    pet.actor->setInfo(std::make_shared<PetInfo>(77));
    pet.actor->Mover()->MStart();
    Frames(2);
    return pet;
  }
  // A toy of the kind at `at` turned by `euler`: its model carries a "Pet_Attach" perch 0.5 up
  // and, when `clips` is not empty, an animation component with those clips (1 s each).
  DenItem* Toy(const std::string& name, Vector3 at, DenPetToyType type, Vector3 euler = {},
               std::initializer_list<const char*> clips = {}, bool withData = true) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    auto* item = object->AddComponent<DenItem>();
    GameObject* model = GameObject::Create(name + "Model");
    model->transform()->SetParent(object->transform(), false);
    // The model is turned and not the item's own object, so tilt and facing have to be read from
    // itemObject(). The perch is a child of the model and swings with it.
    model->transform()->SetLocalEulerAngles(euler);
    model->AddComponent<Engine::MeshRenderer>();
    GameObject* perch = GameObject::Create("pet_attach");
    perch->transform()->SetParent(model->transform(), false);
    perch->transform()->SetLocalPosition({0, 0.5f, 0});
    if (clips.size() > 0) {
      auto* animation = model->AddComponent<Engine::Animation>();
      for (const char* clip : clips) {
        auto c = std::make_shared<Engine::AnimationClip>(clip);
        c->SetLength(1);
        animation->AddClip(c);
      }
    }
    // Stays null when withData is false: the toy then has its model but no data, as while the data
    // is still loading.
    DenAccessoryDataObject* data = nullptr;
    if (withData) {
      data = Engine::Asset::Make<DenAccessoryDataObject>();
      data->petToyInfo.petToyType = type;
      data->petToyInfo.actorAnimationID = "Action_Play";
      // The attach test expects exactly this offset as the local position of the copy on the head.
      data->petToyInfo.attachOffset = {0, 0.3f, 0.1f};
    }
    item->SetModelForTesting(model, data);
    return item;
  }
  // The toy as a placed den item of the current den, its record numbered `invId`.
  DenItem* PlacedToy(const std::string& name, int32_t invId, Vector3 at, Vector3 euler = {}) {
    DenItem* toy = Toy(name, at, DenPetToyType::Perch, euler);
    // The perch search matches on the invId in this record, so it is filled in before the item
    // enters the list.
    toy->denAccessoryInfo = std::make_shared<DenAccessoryInfo>();
    toy->denAccessoryInfo->invId = invId;
    DenItemManager::denItems().emplace_back(toy);
    return toy;
  }
  // A "ddp" perch as the reply handler posts it, under its own tag.
  static void SendPerch(int32_t itemInvId, bool added, int32_t ownerUserId, int32_t petInvId = 77) {
    DenPetPerchStateMessage perch(itemInvId, added, 0, ownerUserId, petInvId, false);
    CoreMessageManager::SendTaggedMessage(NetworkEventID::OnDenPetPerch, perch);
  }
  // No mover is passed, so the clock, the routines and the flush run while the pet's mover is not
  // updated. Use Reaches or Step with the mover when the pet has to walk.
  void Frames(int n) { Step({}, n); }
  // Frames until the pet is in `state` (at most `limit`), its enter step ended when `settled`.
  bool Reaches(const Pet& pet, States state, int limit = 600, bool settled = true) {
    // The state is looked at before each frame, so a pet already there costs no frame, and a limit
    // of 5 looks after 0 to 4 frames. With settled false a state counts while its enter step still
    // runs, which lets the animated-toy test catch short phases.
    for (int i = 0; i < limit; ++i) {
      if (pet.machine->CurrentState() == state && !(settled && pet.machine->isChangingState())) return true;
      Step({pet.actor->Mover()}, 1);
    }
    return false;
  }
};

TEST_F(PetDenToysTest, AToyTiltedSeventyDegreesMakesThePetAngryAndItStays) {
  Pet pet = MakePet({0, 0, 0});
  DenItem* toy = Toy("Ball", {3, 0, 0}, DenPetToyType::Perch, {0, 0, 70});
  // The last argument chooses how the pet gets there: false makes it run, true puts it at the toy
  // at once.
  pet.machine->PerchOnDenItem(toy, 0, false);
  ASSERT_TRUE(Reaches(pet, States::DenToys_CantClimbSoSad)) << net_.t().log().Dump();
  EXPECT_EQ(pet.actor->emotes, (Strings{"1558", "1549"})) << "love on setting off, anger at the toy";
  // Two seconds, to show that being sad does not run out by itself.
  Step({pet.actor->Mover()}, 120);
  EXPECT_EQ(pet.machine->CurrentState(), States::DenToys_CantClimbSoSad) << "until another request";
  pet.machine->StopPlayingWithDenItem();
  EXPECT_TRUE(Reaches(pet, States::FollowOwnerOrWander));
  EXPECT_EQ(pet.machine->TargetDenItem(), nullptr);
}

TEST_F(PetDenToysTest, APerchToyIsClimbedWithinSixtyDegreesAndThePetPlaysOnItsPerch) {
  // 60 is still accepted, and 300 is the same tilt to the other side, so the angle has to be taken
  // without its sign; read as plain 300 it would be refused.
  for (const float tilt : {0.0f, 60.0f, 300.0f}) {
    SCOPED_TRACE(tilt);
    Pet pet = MakePet({0, 0, 0});
    DenItem* toy = Toy("Stool", {3, 0, 0}, DenPetToyType::Perch, {tilt, 0, 0});
    pet.machine->PerchOnDenItem(toy, 0, false);
    ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithToy));
    Step({pet.actor->Mover()}, 120);
    EXPECT_EQ(pet.actor->Mesh()->CurrentAnimationName(), "Action_Play");
    // The perch is the model's only child. At a tilt of 60 it lies about 0.43 beside the toy's
    // centre in z (0.5 times the sine of 60), so comparing with the toy's own position would fail.
    const Vector3 perch = toy->itemObject()->transform()->GetChild(0)->position();
    EXPECT_NEAR(pet.actor->transform()->position().x, perch.x, 1e-3);
    EXPECT_NEAR(pet.actor->transform()->position().z, perch.z, 1e-3);
    // Each tilt gets a new pet and a new toy, so both leave the scene before the next round.
    Engine::Object::DestroyImmediate(pet.actor->gameObject());
    Engine::Object::DestroyImmediate(toy->gameObject());
  }
}

TEST_F(PetDenToysTest, AnAttachToyIsHiddenWhileItsCopySitsOnThePetsHead) {
  Pet pet = MakePet({0, 0, 0});
  DenItem* toy = Toy("Hat", {1, 0, 0}, DenPetToyType::Attach);
  pet.machine->PerchOnDenItem(toy, 0, true);
  EXPECT_NEAR(pet.actor->transform()->position().x, 1, 1e-3) << "a teleporting perch skips the run";
  // Wearing a toy is not a lasting play state: the pet is free to follow or wander again while the
  // copy stays on its head.
  ASSERT_TRUE(Reaches(pet, States::FollowOwnerOrWander, 200));
  GameObject* copy = pet.machine->AttachedToy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), pet.actor->Mesh()->HeadNode());
  EXPECT_EQ(copy->transform()->localPosition(), (Vector3{0, 0.3f, 0.1f}));
  EXPECT_EQ(copy->GetComponent<DenItem>(), nullptr) << "the copy is no den item";
  auto* renderer = toy->itemObject()->GetComponent<Engine::MeshRenderer>();
  EXPECT_FALSE(renderer->enabled()) << "the toy in the den is hidden";
  // Removing the copy and showing the toy again both happen inside this call, as the checks run no
  // frame first.
  pet.machine->StopPlayingWithDenItem();
  EXPECT_EQ(pet.machine->AttachedToy(), nullptr);
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(PetDenToysTest, CustomisingTheDenStopsThePlayAndThePetRunsBackToTheSameToyAfterwards) {
  Pet pet = MakePet({0, 0, 0});
  DenItem* toy = Toy("Stool", {3, 0, 0}, DenPetToyType::Perch);
  pet.machine->PerchOnDenItem(toy, 0, false);
  ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithToy));
  CoreMessageManager::SendMessageOld(EventID::OnDenCustomize, {{"isOn", true}});
  EXPECT_TRUE(pet.machine->DenCustomizeActive());
  ASSERT_TRUE(Reaches(pet, States::FollowOwnerOrWander));
  EXPECT_EQ(pet.machine->TargetDenItem(), nullptr);
  // A few frames with customising still on, to show that the pet does not return to the toy early.
  Frames(5);
  EXPECT_EQ(pet.machine->CurrentState(), States::FollowOwnerOrWander);
  // The machine has remembered the toy although its target was null meanwhile. Target and state
  // change within the message itself; the run then takes frames.
  CoreMessageManager::SendMessageOld(EventID::OnDenCustomize, {{"isOn", false}});
  EXPECT_EQ(pet.machine->TargetDenItem(), toy);
  EXPECT_EQ(pet.machine->CurrentState(), States::DenToys_RunToToy);
  EXPECT_TRUE(Reaches(pet, States::DenToys_PlayWithToy));
}

TEST_F(PetDenToysTest, AnAnimatedToyWithoutAnIntroClipLogsItAndMovesOnAfterTheTurn) {
  Pet pet = MakePet({0, 0, 0});
  // The clips are named after the toy plus the phase, and "Wheel_Intro" is left out on purpose.
  // The 90 degree turn gives the pet a facing to take over.
  DenItem* toy = Toy("Wheel", {2, 0, 0}, DenPetToyType::Animated, {0, 90, 0}, {"Wheel_Action", "Wheel_Idle"});
  pet.machine->PerchOnDenItem(toy, 0, true);
  ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithAnimatedToyIntro, 200, false));
  EXPECT_EQ(pet.actor->Mesh()->CurrentAnimationName(), "Action_Play_Intro");
  // 30 frames are half a second: ample for the 0.1 s turn of 6 frames, yet shorter than a
  // one-second clip, so the intro cannot have waited for one.
  ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithAnimatedToyAction, 30, false)) << "the 0.1 s turn, then on";
  EXPECT_EQ(net_.t().log().Count("Intro animation not found on : Wheel"), 1u);
  EXPECT_NEAR(pet.actor->transform()->eulerAngles().y, 90, 0.5) << "facing as the toy";
  auto* animation = toy->itemObject()->GetComponent<Engine::Animation>();
  EXPECT_TRUE(animation->IsPlaying("Wheel_Action"));
  // The action clip lasts 60 frames, and the limit of 90 leaves half a second to spare.
  ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithAnimatedToyIdle, 90, false)) << "after the 1 s action";
  EXPECT_TRUE(animation->IsPlaying("Wheel_Idle"));
  EXPECT_EQ(pet.actor->Mesh()->CurrentAnimationName(), "Action_Play_Idle");
}

TEST_F(PetDenToysTest, AToyWhoseDataIsStillLoadingIsWaitedForFrameByFrame) {
  Pet pet = MakePet({0, 0, 0});
  DenItem* toy = Toy("Stool", {1, 0, 0}, DenPetToyType::Perch, {}, {}, false);
  pet.machine->PerchOnDenItem(toy, 0, true);
  Step({pet.actor->Mover()}, 180);
  // The state is already the playing one while its enter step is unfinished, so Reaches with its
  // default settled would not accept it here.
  EXPECT_EQ(pet.machine->CurrentState(), States::DenToys_PlayWithToy);
  EXPECT_TRUE(pet.machine->isChangingState()) << "the glide's routine waits for the data";
  auto* data = Engine::Asset::Make<DenAccessoryDataObject>();
  data->petToyInfo.actorAnimationID = "Action_Play";
  // Hands over the same model again, now with data; the waiting routine picks it up within two
  // frames.
  toy->SetModelForTesting(toy->itemObject(), data);
  Step({pet.actor->Mover()}, 2);
  EXPECT_FALSE(pet.machine->isChangingState());
  EXPECT_EQ(pet.actor->Mesh()->CurrentAnimationName(), "Action_Play");
}

// The perch messages a pet hears under its tag: the search waits a second, finds the item by its
// record's inventory id and sends the pet there; a removal or inventory id -1 stops the play; the
// owner's secondary pet ignores them; a destroyed pet hears nothing more.
TEST_F(PetDenToysTest, APerchMessageUnderThePetsTagSendsItToTheDenItemWithThatInventoryId) {
  Pet pet = MakePet({0, 0, 0});
  auto owner = UserInfo::Create("owner", UserNameStatus::Moderated, 5);
  pet.actor->userInfo = owner;
  // The tag is the owner's user id as text. Messages for owner 5 therefore reach this pet, and
  // those for owner 6 do not.
  pet.actor->RegisterForPerch("5");
  DenItemManager::denItems().emplace_back(nullptr);  // a slot of a destroyed item is passed over
  // A second item on the opposite side, earlier in the list, so that choosing by position in the
  // list would send the pet to the wrong one.
  PlacedToy("Chair", 41, {-3, 0, 0});
  DenItem* stool = PlacedToy("Stool", 42, {3, 0, 0});

  SendPerch(42, true, 6);  // another player's pet
  // 1.5 s, longer than the one-second wait, so a search started by mistake would have set the
  // target by now.
  Frames(90);
  EXPECT_EQ(pet.machine->TargetDenItem(), nullptr) << "not this pet's tag";
  EXPECT_FALSE(pet.actor->perchSearchRunning());

  SendPerch(42, true, 5);
  // 54 frames are 0.9 s and the 12 after them make 1.1 s, which puts the one-second search between
  // the two checks.
  Frames(54);
  EXPECT_EQ(pet.machine->TargetDenItem(), nullptr) << "0.9 s: still waiting";
  Frames(12);
  EXPECT_EQ(pet.machine->TargetDenItem(), stool);
  ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithToy));
  EXPECT_EQ(net_.t().log().Count("#Pet# (Pet) Bramble goes to den toy Stool perch 0"), 1u) << net_.t().log().Dump();

  // The same message stops the play of a primary pet, as the loop below shows, so only the
  // secondary role can explain that the target stays.
  owner->SetCurrentPetInfoSecondary(pet.actor->Info());
  SendPerch(-1, true, 5);
  Frames(5);
  EXPECT_EQ(pet.machine->TargetDenItem(), stool) << "the secondary pet ignores perches";
  owner->SetCurrentPetInfoSecondary(nullptr);

  struct Stop {
    const char* name;
    int32_t itemInvId;
    bool added;
  };
  for (const Stop& stop : {Stop{"removal", 42, false}, Stop{"no item", -1, true}}) {
    SCOPED_TRACE(stop.name);
    // The previous round ended the play, so the pet is put back on the stool, teleporting to save
    // the run.
    pet.machine->PerchOnDenItem(stool, 0, true);
    ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithToy));
    SendPerch(stop.itemInvId, stop.added, 5);
    // Checked without a frame: the target is dropped inside the message, while the return to
    // following may take a few frames.
    EXPECT_EQ(pet.machine->TargetDenItem(), nullptr);
    EXPECT_TRUE(Reaches(pet, States::FollowOwnerOrWander));
    EXPECT_FALSE(pet.actor->perchSearchRunning());
  }

  Engine::Object::DestroyImmediate(pet.actor->gameObject());
  SendPerch(42, true, 5);
  Frames(90);
  EXPECT_EQ(net_.t().log().Count("giving up on perching"), 0u);
}

TEST_F(PetDenToysTest, APerchOnAnItemThatNeverShowsUpIsGivenUpAfterTenSearches) {
  Pet pet = MakePet({0, 0, 0});
  // A pet can also listen under its own inventory id; a message with owner id -2 is posted under
  // that tag.
  pet.actor->RegisterForPerch("invId77");
  SendPerch(99, true, -2);
  // Ten searches one second apart end at about 10 s. At 9.5 s the search still runs, and 60 more
  // frames bring it to 10.5 s, past the last try.
  Frames(570);  // 9.5 s
  EXPECT_TRUE(pet.actor->perchSearchRunning());
  EXPECT_EQ(net_.t().log().Count("giving up"), 0u);
  Frames(60);
  EXPECT_FALSE(pet.actor->perchSearchRunning());
  EXPECT_EQ(net_.t().log().Count("(Pet) Bramble giving up on perching on item 99 because it never showed up in the scene"), 1u)
      << net_.t().log().Dump();
  // A new perch replaces a running search: the item placed meanwhile is found a second later.
  SendPerch(99, true, -2);
  // The item appears half a second into the search, and the second message starts the wait afresh,
  // so the 66 frames (1.1 s) are counted from there.
  Frames(30);
  DenItem* late = PlacedToy("Stool", 99, {2, 0, 0});
  SendPerch(99, true, -2);
  Frames(66);
  EXPECT_EQ(pet.machine->TargetDenItem(), late);
}

// A pet left sitting on a toy or sad beside it goes back to its owner once the toy is gone (the
// player left the den, the item was taken away).
TEST_F(PetDenToysTest, APetAtAToyThatGoesAwayFollowsItsOwnerAgain) {
  struct Case {
    const char* name;
    Vector3 tilt;
    States playing;
  };
  // The 70 degree tilt is over the climbing limit and leads to the sad state; the level toy leads
  // to playing. Both states have to watch for the toy being destroyed.
  for (const Case& c : {Case{"perched", {}, States::DenToys_PlayWithToy},
                        Case{"too steep", {0, 0, 70}, States::DenToys_CantClimbSoSad}}) {
    SCOPED_TRACE(c.name);
    Pet pet = MakePet({0, 0, 0});
    DenItem* toy = Toy("Stool", {3, 0, 0}, DenPetToyType::Perch, c.tilt);
    pet.machine->PerchOnDenItem(toy, 0, false);
    ASSERT_TRUE(Reaches(pet, c.playing));
    Step({pet.actor->Mover()}, 60);
    EXPECT_EQ(pet.machine->CurrentState(), c.playing) << "it stays while the toy is there";
    Engine::Object::DestroyImmediate(toy->gameObject());
    // The small limit demands a reaction within a few frames and not at the end of some longer
    // animation.
    EXPECT_TRUE(Reaches(pet, States::FollowOwnerOrWander, 5));
    Engine::Object::DestroyImmediate(pet.actor->gameObject());
  }
}

}  // namespace
