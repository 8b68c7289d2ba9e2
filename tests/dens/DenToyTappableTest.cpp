// The tappable pet toy in the own den on the flat test room: a tap sends the local player's pet
// to the toy, its arrival switches the toy's looks and texture and plays its animation, the end
// of the animation lets the pet go, and its leaving brings the idle look back; the refusals of
// the tap and the toy without a touch part.
#include <gtest/gtest.h>

#include "actors/MoverRig.h"

#include <memory>
#include <string>

#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_StateMachine.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "dens/behaviours/DenAccessoryBehaviour_TappablePetInteraction.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Asset.h"
#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "model/PetInfo.h"
#include "world/DenAccessoryDataObject.h"
#include "world/Touchable.h"
#include "world/level/SmallWorldBehaviours.h"

namespace {

using namespace ActorTests;
using States = Actor_Pet_StateMachine::PetAIStates;
using Toy = DenAccessoryBehaviour_TappablePetInteraction;
using ToyRecord = DenAccessoryBehaviourData_TappablePetInteraction;

// Fixture that joins a den, a local owner, a pet and a toy, all stepped by hand. MakePet and
// MakeToy fill the members, Frames moves the pet and then lets the toy react, and the tests read
// the outcome from the pet's state machine, the toy's parts and the log.
class DenToyTappableTest : public MoverRig {
 protected:
  DenToyTappableTest() {
    den_ = GameObject::Create("DenManager")->AddComponent<DenManager>();
    den_->InitInternal();
    owner_ = MakeLocal(true);
  }
  ~DenToyTappableTest() override {
    // The item list is static and would otherwise carry this test's items into the next one. The
    // instance check skips a second DeinitInternal when a test has already taken the den down.
    DenItemManager::denItems().clear();
    if (DenManager::instance()) den_->DeinitInternal();
  }
  // The local player's primary pet, on its follow node.
  Actor_Pet* MakePet() {
    GameObject* go = GameObject::Create("(Pet) Bramble");
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    auto* pet = go->AddComponent<Actor_Pet>();
    go->AddComponent<Actor_Mover_World>();
    machine_ = go->AddComponent<Actor_Pet_StateMachine>();
    // The mesh is built once the pet, mover and state machine are on the object, and before the
    // pet gets its info and owner.
    EXPECT_TRUE(Build(mesh));
    pet->setInfo(std::make_shared<PetInfo>(77));
    pet->SetOwnerActor(owner_);
    // The tap works on the owner's primary pet, so without this link it would find no pet to send.
    owner_->ActivePetPrimary = pet;
    // The pet is put on the node before MStart, so the mover starts from its resting place beside
    // the owner and not from the origin.
    go->transform()->SetPosition(owner_->PetNodes()[0]->position());
    pet->Mover()->MStart();
    pet_ = pet;
    return pet;
  }
  // A swing at (4, 0, 4): its model holds the parts named (a "Swing_Touch" box, the two looks,
  // "Pet_Attach" 0.5 up), a 1 s "Swing" animation and a texture assigner with "on" and "off"
  // textures; its data is a perch toy with the tappable record (arrival within 1 unit, the
  // in-use look after 0.5 s, the animation after 0.25 s).
  Toy* MakeToy(bool withTouch = true, bool withDenItem = true) {
    GameObject* object = GameObject::Create("Swing");
    object->transform()->SetPosition({4, 0, 4});
    GameObject* model = GameObject::Create("SwingModel");
    model->transform()->SetParent(object->transform(), false);
    auto part = [model](const char* name, Vector3 at = {}) {
      GameObject* go = GameObject::Create(name);
      go->transform()->SetParent(model->transform(), false);
      go->transform()->SetLocalPosition(at);
      return go;
    };
    // Leaving this part out gives a toy that cannot be tapped but still has its attach point.
    if (withTouch) part("Swing_Touch", {0, 0.5f, 0})->AddComponent<Engine::MeshRenderer>();
    yes_ = part("Swing_Interacting_Yes");
    no_ = part("Swing_Interacting_No");
    part("Pet_Attach", {0, 0.5f, 0});
    auto* renderer = model->AddComponent<Engine::MeshRenderer>();
    material_ = Engine::Asset::Make<Engine::Material>(Engine::Asset::Make<Engine::Shader>("Plain"));
    renderer->SetSharedMaterials({material_});
    renderer_ = renderer;
    auto* textures = model->AddComponent<TextureAssigner>();
    textures->meshRenderer = renderer;
    on_ = Engine::Asset::Make<Engine::Texture2D>(4, 4);
    off_ = Engine::Asset::Make<Engine::Texture2D>(4, 4);
    // The ids must match textureID_On and textureID_Off in the record below, as the toy picks its
    // texture by them.
    textures->textureAssignments = {{on_, "on"}, {off_, "off"}};
    animation_ = model->AddComponent<Engine::Animation>();
    auto clip = std::make_shared<Engine::AnimationClip>("Swing");
    // The clip's length decides when the pet is let go: started 0.25 s after the arrival, it ends
    // about 1.25 s after it.
    clip->SetLength(1);
    animation_->clip = clip;
    animation_->AddClip(clip);
    auto* data = Engine::Asset::Make<DenAccessoryDataObject>();
    data->petToyInfo.petToyType = DenPetToyType::Perch;
    data->petToyInfo.actorAnimationID = "Action_Play";
    record_ = Engine::Asset::Make<ToyRecord>();
    record_->interactDistanceToAttachPoint = 1;
    record_->objectOnDelay = 0.5f;
    record_->animDelay = 0.25f;
    record_->textureID_On = "on";
    record_->textureID_Off = "off";
    data->behaviourData.emplace_back(record_);
    if (withDenItem) {
      // Without a DenItem the tap has no target to give the pet, which is the "DenItem is null"
      // case.
      item_ = object->AddComponent<DenItem>();
      item_->SetModelForTesting(model, data);
    }
    // Setup comes after the model, data and item are in place, and the behaviour is read from the
    // record only afterwards.
    record_->Setup(object, nullptr, false, false);
    toy_ = record_->behaviour();
    return toy_.get();
  }
  // Frames: the pet's mover (unless held still), then the toy's step.
  void Frames(int n, bool petMoves = true) {
    for (int i = 0; i < n; ++i) {
      // The mover goes first, so the toy measures the pet's position of the same frame. With
      // petMoves false a null mover is passed, and a pet placed by hand stays where the test put
      // it.
      Step({petMoves && pet_ ? pet_->Mover() : nullptr}, 1);
      // The case loop steps a frame after destroying its toy, so this reference has to test false
      // for a destroyed object.
      if (toy_) toy_->MUpdate();
    }
  }
  // Frames until `done` holds, at most `limit`.
  template <class F>
  bool Until(F done, int limit = 900) {
    // The condition is tested before each frame and once more after the last, so success on the
    // final frame counts. At 60 frames a second the default limit is 15 s.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // Reads the texture from the renderer's first material, so it shows what the toy assigned and
  // not what its record asks for.
  Engine::Texture* Shown() const { return renderer_->materialAt(0)->GetTexture("_MainTex"); }

  DenManager* den_ = nullptr;
  Avatar_Local* owner_ = nullptr;
  Actor_Pet* pet_ = nullptr;
  Actor_Pet_StateMachine* machine_ = nullptr;
  DenItem* item_ = nullptr;
  Engine::Ref<Toy> toy_;
  ToyRecord* record_ = nullptr;
  GameObject* yes_ = nullptr;
  GameObject* no_ = nullptr;
  Engine::Material* material_ = nullptr;
  Engine::MeshRenderer* renderer_ = nullptr;
  Engine::Texture2D* on_ = nullptr;
  Engine::Texture2D* off_ = nullptr;
  Engine::Animation* animation_ = nullptr;
};

TEST_F(DenToyTappableTest, ATapSendsThePetToTheToyWhichPlaysAndLetsItGoThenTurnsIdle) {
  MakePet();
  Toy* toy = MakeToy();
  ASSERT_NE(toy->touchable(), nullptr);
  EXPECT_TRUE(toy->touchable()->isTappable);
  EXPECT_EQ(toy->touchObject->layer(), GetLayer::TouchCollision());
  EXPECT_FALSE(toy->touchObject->GetComponent<Engine::MeshRenderer>()->enabled()) << "the tap mesh is invisible";
  Frames(2);
  toy->touchable()->TouchTap();
  EXPECT_EQ(machine_->TargetDenItem(), item_);
  EXPECT_EQ(machine_->CurrentState(), States::DenToys_RunToToy);
  EXPECT_EQ(net_.t().log().Count("#Toy# Swing tapped: the pet goes to it"), 1u);

  // The pet really walks here, so the wait ends on its arrival within 1 unit and not after a fixed
  // number of frames.
  ASSERT_TRUE(Until([&] { return toy->interacting(); })) << net_.t().log().Dump();
  // The looks wait 0.5 s; neither is touched before.
  EXPECT_TRUE(yes_->activeSelf());
  EXPECT_TRUE(no_->activeSelf());
  // 33 frames are 0.55 s: past the 0.25 s animation delay and the 0.5 s look delay, but well
  // before the clip ends at about 1.25 s.
  Frames(33);
  EXPECT_TRUE(yes_->activeSelf());
  EXPECT_FALSE(no_->activeSelf());
  EXPECT_EQ(Shown(), on_);
  EXPECT_TRUE(animation_->IsPlaying("Swing"));
  // The 1 s clip ends: the pet is let go and follows its owner back; the toy turns idle.
  ASSERT_TRUE(Until([&] { return machine_->TargetDenItem() == nullptr; }, 120));
  EXPECT_EQ(net_.t().log().Count("#Toy# Swing played: the pet is let go"), 1u);
  // Letting the pet go clears its target, but the toy stays in use until the pet has walked out of
  // reach, hence a second wait.
  ASSERT_TRUE(Until([&] { return !toy->interacting(); })) << net_.t().log().Dump();
  // Checked with no further frames: the idle look comes with the switch itself, unlike the in-use
  // look with its delay.
  EXPECT_FALSE(yes_->activeSelf());
  EXPECT_TRUE(no_->activeSelf());
  EXPECT_EQ(Shown(), off_);
  EXPECT_EQ(machine_->CurrentState(), States::FollowOwnerOrWander);
  // "rror" matches both "Error" and "error".
  EXPECT_EQ(net_.t().log().Count("rror"), 0u) << net_.t().log().Dump();
}

TEST_F(DenToyTappableTest, ASwitchWithinASecondOfTheLastWaitsForTheSecondToPass) {
  MakePet();
  Toy* toy = MakeToy();
  Frames(2);
  const Vector3 away = pet_->transform()->position();
  // The attach point is at (4, 0.5, 4), so the pet is 0.5 away, inside the limit of 1, and one
  // frame is enough for the arrival.
  pet_->transform()->SetPosition({4, 0, 4});
  Frames(1, false);
  ASSERT_TRUE(toy->interacting());
  pet_->transform()->SetPosition(away);
  // The pet is already gone, yet 30 frames are just 0.5 s, so the toy must hold its state and
  // report that it is transitioning.
  Frames(30, false);
  EXPECT_TRUE(toy->interacting()) << "half a second after the arrival";
  EXPECT_TRUE(toy->transitioning());
  // 30 + 35 = 65 frames, just past the 60 that make up the second.
  Frames(35, false);
  EXPECT_FALSE(toy->interacting()) << "once the second has passed";
  EXPECT_EQ(net_.t().log().Count("#Toy# Swing idle"), 1u);
}

TEST_F(DenToyTappableTest, TapsThatMoveNoPet) {
  struct Case {
    const char* name;
    bool customizing, withPet, withDenManager, withDenItem;
    const char* error;
  };
  // The case without a den manager must stay last, because the loop does not initialise the den
  // again.
  const Case cases[] = {
      {"decorating", true, true, true, true, nullptr},
      {"no pet", false, false, true, true, nullptr},
      {"no den item", false, true, true, false, "DenItem is null"},
      {"no den manager", false, true, false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.withPet) MakePet();
    Toy* toy = MakeToy(true, c.withDenItem);
    den_->isCustomizing = c.customizing;
    if (!c.withDenManager) den_->DeinitInternal();
    Frames(2);
    // While decorating, the collider is off so that taps do not reach the toy. TouchTap is still
    // called directly below, so the refusal does not rest on the collider alone.
    if (c.withDenManager) {
      EXPECT_EQ(toy->touchable()->ColliderRef()->enabled(), !c.customizing);
    }
    // Cleared here so that the counts below cover the tap and not the set-up.
    net_.t().log().Clear();
    toy->touchable()->TouchTap();
    // Without a pet, machine_ is left from an earlier case whose pet has been destroyed, so it
    // must not be read.
    if (c.withPet) {
      EXPECT_EQ(machine_->TargetDenItem(), nullptr);
      EXPECT_EQ(machine_->CurrentState(), States::FollowOwnerOrWander);
    }
    EXPECT_EQ(net_.t().log().Count("tapped"), 0u);
    // The error field serves as a yes or no; its text is not compared.
    EXPECT_EQ(net_.t().log().Count("DenItem is null"), c.error ? 1u : 0u) << net_.t().log().Dump();
    // The den outlives the cases, so its flag has to be put back for the next one.
    den_->isCustomizing = false;
    Engine::Object::DestroyImmediate(toy->gameObject());
    if (pet_) Engine::Object::DestroyImmediate(pet_->gameObject());
    owner_->ActivePetPrimary = nullptr;
    // Cleared before the frame below, which would otherwise ask a destroyed pet for its mover.
    pet_ = nullptr;
    Frames(1);
  }
}

TEST_F(DenToyTappableTest, AToyWithoutATouchPartLogsItAndStillMeetsAPetThatWalksUp) {
  MakePet();
  Toy* toy = MakeToy(false);
  EXPECT_EQ(toy->touchable(), nullptr);
  EXPECT_EQ(net_.t().log().Count("TappablePetInteraction: no \"touch\" part on Swing"), 1u) << net_.t().log().Dump();
  // 0.3 below the attach point, so within reach: being in use depends on distance and needs no
  // tap.
  pet_->transform()->SetPosition({4, 0.2f, 4});
  Frames(1, false);
  EXPECT_TRUE(toy->interacting());
}

}  // namespace
