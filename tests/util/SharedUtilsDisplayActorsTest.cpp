// Display avatars and pets against a scripted avatar manager: the UI pose, the parent's layer and
// "FX" objects, a parent destroyed while the actor gets ready, the dais angle, particles once
// the accessories are built, the fitting animal and the accessory model's logged misses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

std::vector<float> Xyz(Vector3 v) {
  auto r = [](float f) { return static_cast<float>(static_cast<int>(f * 100.0f + (f < 0 ? -0.5f : 0.5f))) / 100.0f; };
  return {r(v.x), r(v.y), r(v.z)};
}

// Each axis has its own value, so a swapped axis or a mix-up of position and rotation shows in a
// failed comparison. Each call returns a new def, which lets a test change one copy without
// touching the fixture's.
std::shared_ptr<AvatarDef> PosedAnimal() {
  auto def = std::make_shared<AvatarDef>();
  def->defID = "201";
  def->petTraitRef = "-1";
  def->uiPosition = Vector3{4, -2, 7};
  def->uiRotation = Vector3{10, 20, 30};
  def->uiScale = 3;
  def->fittingAvatarDefId = "-1";
  return def;
}

// An actor that records the accessory refreshes asked of it.
class RefreshRecordingActor : public ActorBase {
 public:
  // Replaces the base refresh instead of extending it, so these actors only note that the refresh
  // was asked for and need no accessory data.
  void UpdateAccessoriesFromInfo() override { calls.emplace_back("UpdateAccessoriesFromInfo"); }
  std::vector<std::string> calls;
};

// An actor object as the avatar manager makes it: at the spawn pose, with an "FX" child.
RefreshRecordingActor* MakeActor(Vector3 position) {
  // The game object owns the returned component, and destroying the object leaves the raw pointer
  // dangling. Tests that destroy actors therefore look at them through a Ref.
  GameObject* go = GameObject::Create("(Actor) Fox");
  go->transform()->SetPosition(position);
  // Keep this the first child: the pet pose test reaches it as GetChild(0) to see that it was
  // switched off.
  GameObject* fx = GameObject::Create("FX");
  fx->transform()->SetParent(go->transform());
  return go->AddComponent<RefreshRecordingActor>();
}

// The two hooks stand in for the avatar manager and differ in how they report. The waiting one
// hands the actor, or null, to its handler after some frames. The immediate one returns the actor
// and parks its finished handler, which the test fires by hand to choose when the record counts as
// applied.
class SharedUtilsDisplayActorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks live outside the fixture and are reached by reference, so each test starts from
    // empty ones before it installs its own.
    SharedUtils::ItemRulesEnv() = {};
    // Creates after `readyFrames` frames, then calls the handler.
    SharedUtils::ItemRulesEnv().createAvatarAndWait = [this](const std::string& templ, const std::shared_ptr<ActorInfo>&,
                                                             Vector3 at, Engine::Quaternion,
                                                             std::function<void(ActorBase*)> ready, bool) {
      // Noted before the wait and before the missing-template check, so the list shows requests,
      // including those that produce no actor.
      templates.push_back(templ);
      // The coroutine takes the position and the handler by value, so both live in its frame after
      // this lambda has returned.
      return WaitAndCreate(at, std::move(ready));
    };
    SharedUtils::ItemRulesEnv().createAvatarNow = [this](const std::string& templ, const std::shared_ptr<ActorInfo>&,
                                                         Vector3 at, Engine::Quaternion, auto finished, Transform*) {
      templates.push_back(templ);
      // Returns before the handler is parked, so finishedHandlers has entries only for actors that
      // were made, and a failed creation leaves nothing a test could fire.
      if (missingTemplate) return static_cast<ActorBase*>(nullptr);
      finishedHandlers.push_back(std::move(finished));
      ActorBase* actor = MakeActor(at);
      made.push_back(actor->gameObject());
      return actor;
    };
  }
  // The hooks capture the fixture pointer, so they are dropped before the fixture is destroyed.
  void TearDown() override { SharedUtils::ItemRulesEnv() = {}; }

  Engine::Routine WaitAndCreate(Vector3 at, std::function<void(ActorBase*)> ready) {
    // Each yield gives up one frame. readyFrames is read again on each pass, and a value of 0
    // would create the actor in the routine's first step.
    for (int i = 0; i < readyFrames; ++i) co_yield nullptr;
    ActorBase* actor = missingTemplate ? nullptr : MakeActor(at);
    // A missing template adds nothing to made, yet the handler below still runs with null; that is
    // how this path reports failure.
    if (actor) made.push_back(actor->gameObject());
    ready(actor);
  }
  static GameObject* MakeParent() {
    GameObject* parent = GameObject::Create("Stand");
    // The offset from the origin makes a mix-up of world and local position visible, and the
    // non-zero layer makes it visible whether the actor took over its parent's layer.
    parent->transform()->SetPosition({100, 0, 0});
    parent->SetLayer(5);
    return parent;
  }
  std::shared_ptr<PetInfo> Pet() {
    // The record shares the fixture's def, so a change to def_ is seen by pets made before it as
    // well.
    auto pet = std::make_shared<PetInfo>(def_);
    pet->invId = 9;
    return pet;
  }

  TestRuntime t_;
  std::shared_ptr<AvatarDef> def_ = PosedAnimal();
  std::vector<std::string> templates;
  // A Ref turns false once its object is destroyed, so the tests can ask about an actor that may
  // be gone. Entries stay in order of creation and are not removed.
  std::vector<Ref<GameObject>> made;
  std::vector<std::function<void(const std::shared_ptr<ActorInfo>&)>> finishedHandlers;
  int readyFrames = 2;
  bool missingTemplate = false;
};

// With both flags off the pet is expected at local 0, -2, 0 and turned 150 degrees about y; with
// both on it takes the def's position and rotation. The scale of 3, the parent's layer and the
// hidden FX child are the same in either case.
TEST_F(SharedUtilsDisplayActorsTest, PetStandsUnderItsParentInTheUIPose) {
  struct Case {
    const char* name;
    bool useRotation, usePosition;
    std::vector<float> position, rotation;
  };
  const Case cases[] = {
      {"neither", false, false, {0, -2, 0}, {0, 150, 0}},
      {"UI rotation and position", true, true, {4, -2, 7}, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = MakeParent();
    std::vector<ActorBase*> got;
    const auto spawn = GCR::instance()->StartCoroutine(SharedUtils::SpawnPet(
        Pet(), Ref<Transform>(parent->transform()), c.useRotation, c.usePosition,
        [&](ActorBase* actor) { got.push_back(actor); }));
    // Four frames cover the two the hook waits and leave room for the routine to pose the actor
    // and end.
    t_.Frames(4);
    EXPECT_TRUE(spawn.IsFinished());
    // These two are asserts because the lines below dereference got[0].
    ASSERT_EQ(got.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    Transform* t = got[0]->transform();
    EXPECT_EQ(t->parent(), parent->transform());
    EXPECT_EQ(Xyz(t->localPosition()), c.position);
    EXPECT_EQ(Xyz(t->localEulerAngles()), c.rotation);
    EXPECT_EQ(Xyz(t->localScale()), (std::vector<float>{3, 3, 3}));
    EXPECT_EQ(got[0]->gameObject()->layer(), 5);
    EXPECT_FALSE(t->GetChild(0)->gameObject()->activeSelf()) << "FX off";
  }
  // One request per case. The pet template does not depend on the pose flags, and it differs from
  // the 22119 that the avatar test expects.
  EXPECT_EQ(templates, (std::vector<std::string>{"37507", "37507"}));
}

// Covers both ways an actor can lose its parent: while it is still being made, for the pet, and
// between its creation and its finished handler, for the avatar. In both, the caller must hear
// nothing and no actor may be left over.
TEST_F(SharedUtilsDisplayActorsTest, ParentGoneBeforeTheActorIsReadyLeavesNoActorAndNoCallback) {
  int called = 0;
  // Longer than the default so that the destruction falls inside the wait: one frame passes, the
  // parent goes, and the six further frames carry the routine past the fourth.
  readyFrames = 4;
  GameObject* parent = MakeParent();
  GCR::instance()->StartCoroutine(SharedUtils::SpawnPet(Pet(), Ref<Transform>(parent->transform()), false, false,
                                                        [&](ActorBase*) { ++called; }));
  t_.Frames(1);
  Engine::Object::Destroy(parent);  // gone at the end of the next frame, before the actor is ready
  t_.Frames(6);
  EXPECT_EQ(called, 0);
  // The manager still delivers the actor after the parent has gone, so made has one entry. Its Ref
  // being false then shows a clean-up and not an actor that was never made.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FALSE(made[0]) << "the actor was destroyed";

  // The avatar: created at once, its callback only after the record is applied.
  parent = MakeParent();
  GCR::instance()->StartCoroutine(SharedUtils::SpawnAvatar(std::make_shared<AvatarInfo>(3),
                                                           Ref<Transform>(parent->transform()), false, false,
                                                           [&](ActorBase*) { ++called; }));
  t_.Frames(1);
  // The count includes the pet's entry from above, so the avatar is made[1]. It exists before its
  // parent is destroyed, unlike the pet.
  ASSERT_EQ(made.size(), 2u);
  Engine::Object::Destroy(parent);
  t_.Frames(1);
  // The waiting hook parks no handlers, so index 0 is the avatar's. It is fired after the parent
  // has gone to show that a late finish does not reach the caller.
  finishedHandlers.at(0)(nullptr);
  t_.Frames(1);
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(made[1]);
}

// Rotation is off and position is on, so the expected pose mixes the def's position with the
// default 150 degree turn, which shows that the two flags work independently.
TEST_F(SharedUtilsDisplayActorsTest, AvatarIsPosedAtOnceAndCalledBackWhenItsRecordIsApplied) {
  GameObject* parent = MakeParent();
  auto avatar = std::make_shared<AvatarInfo>(3);
  avatar->def = def_;
  std::vector<ActorBase*> got;
  GCR::instance()->StartCoroutine(SharedUtils::SpawnAvatar(avatar, Ref<Transform>(parent->transform()), false, true,
                                                           [&](ActorBase* a) { got.push_back(a); }));
  t_.Frames(1);
  ASSERT_EQ(made.size(), 1u);
  auto* actor = dynamic_cast<RefreshRecordingActor*>(made[0]->GetComponent<ActorBase>());
  ASSERT_NE(actor, nullptr);
  // The actor is already posed and its accessories refreshed at this point, but the callback waits
  // for the parked handler.
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(actor->transform()->parent(), parent->transform());
  EXPECT_EQ(Xyz(actor->transform()->localPosition()), (std::vector<float>{4, -2, 7}));
  EXPECT_EQ(Xyz(actor->transform()->localEulerAngles()), (std::vector<float>{0, 150, 0}));
  EXPECT_EQ(actor->calls, std::vector<std::string>{"UpdateAccessoriesFromInfo"});
  // The callback runs inside this call; no frame passes before the next line checks it.
  finishedHandlers.at(0)(avatar);
  EXPECT_EQ(got, std::vector<ActorBase*>{actor});
  EXPECT_EQ(templates, std::vector<std::string>{"22119"});

  // A missing template: the pet reports none, the avatar never calls back.
  missingTemplate = true;
  got.clear();
  GCR::instance()->StartCoroutine(SharedUtils::SpawnPet(Pet(), Ref<Transform>(parent->transform()), false, false,
                                                        [&](ActorBase* a) { got.push_back(a); }));
  GCR::instance()->StartCoroutine(SharedUtils::SpawnAvatar(avatar, Ref<Transform>(parent->transform()), false, false,
                                                           [&](ActorBase* a) { got.push_back(a); }));
  t_.Frames(4);
  // Exactly one null is expected, and it is the pet's. If the avatar path also called back on
  // failure, the list would hold two.
  EXPECT_EQ(got, std::vector<ActorBase*>{nullptr});
}

// With the flag on, the dais takes the def's rotation with the dais angle added to y: 20 + 45 =
// 65, with x and z kept at 10 and 30. With it off, only the 45 about y is left. The second call
// starts from the first one's result, so it also shows that the angles are replaced and not added
// up.
TEST_F(SharedUtilsDisplayActorsTest, DaisAngleAddsTheDefsYRotationOnlyWhenAsked) {
  def_->uiDaisRotation = 45;
  Transform* dais = GameObject::Create("Dais")->transform();
  SharedUtils::SetDaisRotation(dais, *def_, true);
  EXPECT_EQ(Xyz(dais->localEulerAngles()), (std::vector<float>{10, 65, 30}));
  SharedUtils::SetDaisRotation(dais, *def_, false);
  EXPECT_EQ(Xyz(dais->localEulerAngles()), (std::vector<float>{0, 45, 0}));
}

TEST_F(SharedUtilsDisplayActorsTest, ParticlesStopOnceTheAccessoriesAreBuilt) {
  ActorBase* actor = MakeActor(Vector3{});
  actor->mesh = actor->gameObject()->AddComponent<ActorMesh>();
  GameObject* sparkle = GameObject::Create("Sparkle");
  sparkle->transform()->SetParent(actor->transform());
  auto* particles = sparkle->AddComponent<Engine::ParticleSystem>();
  particles->Play();
  const auto adjust = GCR::instance()->StartCoroutine(SharedUtils::AdjustAvatarParticles(Ref<ActorBase>(actor)));
  t_.Frames(3);
  // The flag on the mesh is still unset, so the routine must keep waiting and leave the particles
  // playing, however many frames go by.
  EXPECT_FALSE(adjust.IsFinished());
  EXPECT_TRUE(particles->isPlaying());
  actor->mesh->finishedBuildingAccessories = true;
  t_.Frames(2);
  EXPECT_TRUE(adjust.IsFinished());
  EXPECT_FALSE(particles->isPlaying());

  // The actor destroyed while it dresses: the routine just ends.
  ActorBase* gone = MakeActor(Vector3{});
  gone->mesh = gone->gameObject()->AddComponent<ActorMesh>();
  // The accessories flag is not set for this actor, so the routine can finish only by noticing
  // through its Ref that the actor is gone.
  const auto waiting = GCR::instance()->StartCoroutine(SharedUtils::AdjustAvatarParticles(Ref<ActorBase>(gone)));
  t_.Frames(1);
  Engine::Object::Destroy(gone->gameObject());
  t_.Frames(3);
  EXPECT_TRUE(waiting.IsFinished());
}

TEST_F(SharedUtilsDisplayActorsTest, FittingAnimalAndAccessoryMisses) {
  auto* animals = GameObject::Create("animals")->AddComponent<AvatarChartData>();
  // The lookup below is static and takes only an id, so the chart has to be registered as the
  // instance before it is called.
  animals->SetInstance();
  auto borrower = PosedAnimal();
  borrower->defID = "202";
  borrower->fittingAvatarDefId = "201";
  animals->CacheDef(borrower);
  animals->CacheDef(def_);
  // 202 borrows from 201, while 201 names "-1" as its fitting animal and so answers with itself.
  // The invalid, the empty and the unknown id come back unchanged, so a caller gets its own id
  // back on a miss.
  const std::pair<const char*, const char*> cases[] = {{"202", "201"}, {"201", "201"}, {"-1", "-1"}, {"", ""}, {"999", "999"}};
  for (const auto& [id, fitting] : cases) {
    SCOPED_TRACE(id);
    EXPECT_EQ(SharedUtils::GetFittingAvatarDefId(id), fitting);
  }

  // The chart is registered but left empty, so 4242 is a well-formed id with no def behind it.
  GameObject::Create("clothing")->AddComponent<AvatarAccessoryChartData>()->SetInstance();
  std::vector<std::string> paths;
  const auto invalid = GCR::instance()->StartCoroutine(SharedUtils::GetAvatarAccessoryModelPath(
      "-1", [&](const std::string& p) { paths.push_back(p); }, "201", Ref<GameObject>()));
  const auto missing = GCR::instance()->StartCoroutine(SharedUtils::GetAvatarAccessoryModelPath(
      "4242", [&](const std::string& p) { paths.push_back(p); }, "201", Ref<GameObject>()));
  t_.Frames(2);
  EXPECT_TRUE(invalid.IsFinished());
  EXPECT_TRUE(missing.IsFinished());
  // Neither miss calls the handler, so a caller has to take the end of the routine without a path
  // as the failure signal.
  EXPECT_TRUE(paths.empty());
  EXPECT_EQ(t_.log().Count("AvatarAccessoryDef is NULL: 4242"), 1u);
  EXPECT_EQ(t_.log().Count("AvatarAccessoryDef is NULL: -1"), 0u) << "an invalid id ends silently";
}

}  // namespace
