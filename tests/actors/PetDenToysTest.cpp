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
#include "dens/DenAccessoryDataObject.h"
#include "dens/DenItem.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Asset.h"
#include "engine/Renderer.h"
#include "model/PetInfo.h"
#include "net/replies/EventID.h"

namespace {

using namespace ActorTests;
using States = Actor_Pet_StateMachine::PetAIStates;
using Engine::Quaternion;

class PetDenToysTest : public MoverRig {
 protected:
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
    GameObject::Create("Head")->transform()->SetParent(mesh->MeshObject()->transform(), false);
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
    DenAccessoryDataObject* data = nullptr;
    if (withData) {
      data = Engine::Asset::Make<DenAccessoryDataObject>();
      data->petToyInfo.petToyType = type;
      data->petToyInfo.actorAnimationID = "Action_Play";
      data->petToyInfo.attachOffset = {0, 0.3f, 0.1f};
    }
    item->SetModelForTesting(model, data);
    return item;
  }
  void Frames(int n) { Step({}, n); }
  // Frames until the pet is in `state` (at most `limit`), its enter step ended when `settled`.
  bool Reaches(const Pet& pet, States state, int limit = 600, bool settled = true) {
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
  pet.machine->PerchOnDenItem(toy, 0, false);
  ASSERT_TRUE(Reaches(pet, States::DenToys_CantClimbSoSad)) << net_.t().log().Dump();
  EXPECT_EQ(pet.actor->emotes, (Strings{"1558", "1549"})) << "love on setting off, anger at the toy";
  Step({pet.actor->Mover()}, 120);
  EXPECT_EQ(pet.machine->CurrentState(), States::DenToys_CantClimbSoSad) << "until another request";
  pet.machine->StopPlayingWithDenItem();
  EXPECT_TRUE(Reaches(pet, States::FollowOwnerOrWander));
  EXPECT_EQ(pet.machine->TargetDenItem(), nullptr);
}

TEST_F(PetDenToysTest, APerchToyIsClimbedWithinSixtyDegreesAndThePetPlaysOnItsPerch) {
  for (const float tilt : {0.0f, 60.0f, 300.0f}) {
    SCOPED_TRACE(tilt);
    Pet pet = MakePet({0, 0, 0});
    DenItem* toy = Toy("Stool", {3, 0, 0}, DenPetToyType::Perch, {tilt, 0, 0});
    pet.machine->PerchOnDenItem(toy, 0, false);
    ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithToy));
    Step({pet.actor->Mover()}, 120);
    EXPECT_EQ(pet.actor->Mesh()->CurrentAnimationName(), "Action_Play");
    const Vector3 perch = toy->itemObject()->transform()->GetChild(0)->position();
    EXPECT_NEAR(pet.actor->transform()->position().x, perch.x, 1e-3);
    EXPECT_NEAR(pet.actor->transform()->position().z, perch.z, 1e-3);
    Engine::Object::DestroyImmediate(pet.actor->gameObject());
    Engine::Object::DestroyImmediate(toy->gameObject());
  }
}

TEST_F(PetDenToysTest, AnAttachToyIsHiddenWhileItsCopySitsOnThePetsHead) {
  Pet pet = MakePet({0, 0, 0});
  DenItem* toy = Toy("Hat", {1, 0, 0}, DenPetToyType::Attach);
  pet.machine->PerchOnDenItem(toy, 0, true);
  EXPECT_NEAR(pet.actor->transform()->position().x, 1, 1e-3) << "a teleporting perch skips the run";
  ASSERT_TRUE(Reaches(pet, States::FollowOwnerOrWander, 200));
  GameObject* copy = pet.machine->AttachedToy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), pet.actor->Mesh()->HeadNode());
  EXPECT_EQ(copy->transform()->localPosition(), (Vector3{0, 0.3f, 0.1f}));
  EXPECT_EQ(copy->GetComponent<DenItem>(), nullptr) << "the copy is no den item";
  auto* renderer = toy->itemObject()->GetComponent<Engine::MeshRenderer>();
  EXPECT_FALSE(renderer->enabled()) << "the toy in the den is hidden";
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
  Frames(5);
  EXPECT_EQ(pet.machine->CurrentState(), States::FollowOwnerOrWander);
  CoreMessageManager::SendMessageOld(EventID::OnDenCustomize, {{"isOn", false}});
  EXPECT_EQ(pet.machine->TargetDenItem(), toy);
  EXPECT_EQ(pet.machine->CurrentState(), States::DenToys_RunToToy);
  EXPECT_TRUE(Reaches(pet, States::DenToys_PlayWithToy));
}

TEST_F(PetDenToysTest, AnAnimatedToyWithoutAnIntroClipLogsItAndMovesOnAfterTheTurn) {
  Pet pet = MakePet({0, 0, 0});
  DenItem* toy = Toy("Wheel", {2, 0, 0}, DenPetToyType::Animated, {0, 90, 0}, {"Wheel_Action", "Wheel_Idle"});
  pet.machine->PerchOnDenItem(toy, 0, true);
  ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithAnimatedToyIntro, 200, false));
  EXPECT_EQ(pet.actor->Mesh()->CurrentAnimationName(), "Action_Play_Intro");
  ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithAnimatedToyAction, 30, false)) << "the 0.1 s turn, then on";
  EXPECT_EQ(net_.t().log().Count("Intro animation not found on : Wheel"), 1u);
  EXPECT_NEAR(pet.actor->transform()->eulerAngles().y, 90, 0.5) << "facing as the toy";
  auto* animation = toy->itemObject()->GetComponent<Engine::Animation>();
  EXPECT_TRUE(animation->IsPlaying("Wheel_Action"));
  ASSERT_TRUE(Reaches(pet, States::DenToys_PlayWithAnimatedToyIdle, 90, false)) << "after the 1 s action";
  EXPECT_TRUE(animation->IsPlaying("Wheel_Idle"));
  EXPECT_EQ(pet.actor->Mesh()->CurrentAnimationName(), "Action_Play_Idle");
}

TEST_F(PetDenToysTest, AToyWhoseDataIsStillLoadingIsWaitedForFrameByFrame) {
  Pet pet = MakePet({0, 0, 0});
  DenItem* toy = Toy("Stool", {1, 0, 0}, DenPetToyType::Perch, {}, {}, false);
  pet.machine->PerchOnDenItem(toy, 0, true);
  Step({pet.actor->Mover()}, 180);
  EXPECT_EQ(pet.machine->CurrentState(), States::DenToys_PlayWithToy);
  EXPECT_TRUE(pet.machine->isChangingState()) << "the glide's routine waits for the data";
  auto* data = Engine::Asset::Make<DenAccessoryDataObject>();
  data->petToyInfo.actorAnimationID = "Action_Play";
  toy->SetModelForTesting(toy->itemObject(), data);
  Step({pet.actor->Mover()}, 2);
  EXPECT_FALSE(pet.machine->isChangingState());
  EXPECT_EQ(pet.actor->Mesh()->CurrentAnimationName(), "Action_Play");
}

}  // namespace
