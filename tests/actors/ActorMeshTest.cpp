// The body build on a model in the actor-mesh cache: the model under OffsetBase/Animated, the
// fallback body and the missing animator, the shared pending load, the stopped earlier build,
// and the unused-asset sweep every eleventh destroyed mesh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "content/cache/CacheManager.h"
#include "core/routines/GCR.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/SpringBone.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Ref;

// A model as the animal's bundle holds it: an animator on the root and skinned children.
GameObject* MakeModel(const std::vector<std::string>& skinned, bool withAnimator) {
  GameObject* model = GameObject::Create("WolfModel");
  // Without the animator the build cannot finish, which one of the tests relies on.
  if (withAnimator) model->AddComponent<Engine::Animator>();
  for (const std::string& name : skinned) {
    GameObject* part = GameObject::Create(name);
    part->AddComponent<Engine::SkinnedMeshRenderer>();
    part->transform()->SetParent(model->transform(), false);
  }
  return model;
}

// The fixture has a real cache but no bundles behind it, so a body gets its model only when a test
// puts one in the cache.
class ActorMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static state outlives a single test. The old cache manager and the count of destroyed meshes
    // are cleared before anything new is made; the sweep test needs that count to start at 0.
    CacheManager::ResetStatics();
    ActorMesh::ResetStatics();
    cache_ = GameObject::Create("CacheManager")->AddComponent<CacheManager>();
    cache_->InitInternal();
    cache_->Init();
    def_->defID = "101";
    def_->defName = "Avatar_Wolf";
    // The cache key is this id plus the mesh quality, hence "wolfHigh" in the tests.
    def_->bundleID = "wolf";
    def_->fullBundleID = "/avatars/wolf/";
    def_->scale = 1.5f;
  }
  void TearDown() override {
    CacheManager::ResetStatics();
  }
  // An actor object with a controller at High mesh quality and a body.
  ActorMesh* MakeActor(const std::string& name = "(Avatar) Bo") {
    // The controller gets its quality before the body is added, and the def is set without
    // starting a build. Each test calls StartBuild itself, so it can first arrange what the cache
    // holds.
    GameObject* go = GameObject::Create(name);
    go->AddComponent<ActorBase>()->SetQualities(AssetQualityLevel::High);
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    mesh->SetAvatarDef(def_);
    return mesh;
  }
  void CacheModel(GameObject* model) { cache_->SetInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh", model, false); }
  // The condition is tested before each frame, so no frame runs if it already holds. False means
  // it still did not hold after the given number of frames.
  bool RunUntil(const std::function<bool()>& done, int frames = 200) {
    for (int i = 0; i < frames && !done(); ++i) t_.Frames(1);
    return done();
  }
  size_t Logged(const std::string& text) { return t_.log().Count(text); }

  // Declared first, so the runtime is there before the other members and is destroyed after them.
  TestRuntime t_;
  CacheManager* cache_ = nullptr;
  std::shared_ptr<AvatarDef> def_ = std::make_shared<AvatarDef>();
};

TEST_F(ActorMeshTest, CachedModelBuildsUnderTheAnimatedBaseAndShows) {
  CacheModel(MakeModel({"WolfBody", "WolfEyes", "WolfEyeLash"}, true));
  ActorMesh* mesh = MakeActor();
  // The two levels differ on purpose: the model comes from the "High" key, while qualityLevel()
  // must report the second argument, Medium.
  const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::Medium);
  ASSERT_TRUE(RunUntil([&] { return build.IsFinished(); }));

  EXPECT_TRUE(mesh->finishedBuilding());
  EXPECT_TRUE(mesh->isVisible());
  GameObject* model = mesh->MeshObject();
  ASSERT_NE(model, nullptr);
  // The model was cached as "WolfModel"; the build renames it to bundle id plus "_MESH_OBJ".
  EXPECT_EQ(model->name(), "wolf_MESH_OBJ");
  Engine::Transform* animated = model->transform()->parent();
  EXPECT_EQ(animated->name(), "Animated");
  EXPECT_TRUE(animated->gameObject()->activeSelf());
  EXPECT_EQ(animated->parent()->name(), "OffsetBase");
  EXPECT_EQ(animated->parent()->parent(), mesh->transform());
  EXPECT_FLOAT_EQ(animated->localScale().x, 1.5f);
  // The body loader ends at the failed animator load: no skinned objects are taken.
  EXPECT_EQ(mesh->MeshSkinnedObject(), nullptr);
  EXPECT_EQ(mesh->qualityLevel(), AssetQualityLevel::Medium);
  // No bundle manager here: the animator load fails, is logged, and the build still finishes.
  EXPECT_EQ(Logged("Failed to load animator /Avatars/Shared/Animators/World"), 1u);
  // Guards the next line, where end() - 2 would step before the start of a shorter list.
  ASSERT_GE(mesh->lookSteps.size(), 2u);
  const std::vector<std::string> tail(mesh->lookSteps.end() - 2, mesh->lookSteps.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"SetProbeMultColor", "ResetNodeSearches"}));
}

TEST_F(ActorMeshTest, ModelWithoutAnimatorStaysHiddenAndUnfinished) {
  struct Case {
    const char* name;
    std::vector<std::string> skinned;
    bool animator;
    const char* logged;
    bool finished;
  };
  const Case cases[] = {
      {"no animator", {"WolfBody"}, false, "_meshAnimator is NULL!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CacheModel(MakeModel(c.skinned, c.animator));
    ActorMesh* mesh = MakeActor();
    const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
    ASSERT_TRUE(RunUntil([&] { return build.IsFinished(); }));
    // The coroutine's end and the body's completion are separate things: the build logs the
    // missing animator and returns, so IsFinished() is true while finishedBuilding() stays false
    // and the body stays hidden.
    EXPECT_EQ(Logged(c.logged), 1u) << t_.log().Dump();
    EXPECT_EQ(mesh->finishedBuilding(), c.finished);
    EXPECT_EQ(mesh->isVisible(), c.finished);
  }
}

TEST_F(ActorMeshTest, MeshesWaitWhileAnotherLoadsTheSameModel) {
  // The mark stands for a load that is already under way. Both builds find it and wait, until
  // CacheModel supplies the instance.
  cache_->SetPendingWithHash(CacheGroup::ActorMesh, "wolfHigh");
  ActorMesh* first = MakeActor("(Avatar) A");
  ActorMesh* second = MakeActor("(Avatar) B");
  const Engine::Coroutine a = first->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
  const Engine::Coroutine b = second->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
  t_.Frames(10);
  EXPECT_FALSE(a.IsFinished());
  EXPECT_EQ(first->MeshObject(), nullptr);
  CacheModel(MakeModel({"WolfBody"}, true));
  ASSERT_TRUE(RunUntil([&] { return a.IsFinished() && b.IsFinished(); }));
  EXPECT_TRUE(first->finishedBuilding());
  EXPECT_TRUE(second->finishedBuilding());
  // Both bodies come from one cached model, yet each must own a separate object.
  EXPECT_NE(first->MeshObject(), second->MeshObject());
}

TEST_F(ActorMeshTest, ANewBuildStopsTheRunningOneAndClearsItsPendingMark) {
  ActorMesh* mesh = MakeActor();
  // The mark keeps the first build waiting, so it is certain to be running when the second one
  // starts.
  cache_->SetPendingWithHash(CacheGroup::ActorMesh, "wolfHigh");
  const Engine::Coroutine first = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
  t_.Frames(2);
  CacheModel(MakeModel({"WolfBody"}, true));
  const Engine::Coroutine second = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
  // Checked without running a frame in between: StartBuild itself must stop the earlier coroutine.
  EXPECT_TRUE(first.IsFinished()) << "the earlier build is stopped";
  ASSERT_TRUE(RunUntil([&] { return second.IsFinished(); }));
  EXPECT_TRUE(mesh->finishedBuilding());
  // A base left behind by the stopped build would make this 2.
  EXPECT_EQ(mesh->transform()->Find("OffsetBase")->childCount(), 1) << "one model, one base";
}

TEST_F(ActorMeshTest, EveryEleventhDestroyedMeshSweepsUnusedAssetsOnce) {
  // The count may already be above zero, so the test compares against this starting value.
  const size_t before = Engine::Resources::unloadUnusedAssetsCount();
  for (int i = 0; i < 10; ++i) {
    ActorMesh* mesh = MakeActor();
    mesh->MOnDestroy();  // what the manager's pass delivers on destruction
    Engine::Object::Destroy(mesh->gameObject());
    t_.Frames(1);
  }
  EXPECT_EQ(ActorMesh::_clearAssetsCounter, 10);
  // These frames give a sweep put off to a later frame the time to show up, so the unchanged count
  // means that ten meshes start none.
  t_.Frames(3);
  EXPECT_EQ(Engine::Resources::unloadUnusedAssetsCount(), before);
  ActorMesh* eleventh = MakeActor();
  eleventh->MOnDestroy();
  Engine::Object::Destroy(eleventh->gameObject());
  t_.Frames(3);
  // The eleventh mesh sets the counter back to 0 along with its sweep, so the next round begins
  // from the start.
  EXPECT_EQ(ActorMesh::_clearAssetsCounter, 0);
  EXPECT_EQ(Engine::Resources::unloadUnusedAssetsCount(), before + 1);
}

TEST_F(ActorMeshTest, AvatarScaleMinusOneKeepsTheStoredScale) {
  CacheModel(MakeModel({"WolfBody"}, true));
  ActorMesh* mesh = MakeActor();
  const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
  ASSERT_TRUE(RunUntil([&] { return build.IsFinished(); }));
  mesh->SetFantasySizeScale(2);
  mesh->SetAvatarScale(-1);
  // With -1 the def's scale of 1.5 is used again: 1.5 times the size factor 2 is 3.
  EXPECT_FLOAT_EQ(mesh->baseTransform()->localScale().y, 3.0f);
  mesh->SetAvatarScale(0.5f);
  // A given scale replaces the stored one but keeps the size factor: 0.5 times 2 is 1.
  EXPECT_FLOAT_EQ(mesh->baseTransform()->localScale().y, 1.0f);
}

}  // namespace

namespace {

// Node look-ups and jiggle on a built model.
class ActorMeshNodesTest : public ActorMeshTest {};

TEST_F(ActorMeshNodesTest, HeadPrefersTheJointAndAnswersOnlyOnceBuilt) {
  GameObject* model = MakeModel({"WolfBody"}, true);
  // "Head" is added first, so taking the first match in child order would give the wrong node.
  for (const char* name : {"Head", "Head_jnt"}) {
    GameObject* node = GameObject::Create(name);
    node->transform()->SetParent(model->transform(), false);
  }
  cache_->SetPendingWithHash(CacheGroup::ActorMesh, "wolfHigh");
  ActorMesh* mesh = MakeActor();
  const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
  t_.Frames(2);
  // This call is also part of the set-up: its empty answer must not be remembered once the body is
  // built.
  EXPECT_EQ(mesh->HeadNode(), nullptr) << "unfinished";
  CacheModel(model);
  ASSERT_TRUE(RunUntil([&] { return build.IsFinished(); }));
  ASSERT_NE(mesh->HeadNode(), nullptr) << "the build's end forgets the search made while building";
  EXPECT_EQ(mesh->HeadNode()->name(), "Head_jnt");
  // The model has no tail, so even a finished body answers null.
  EXPECT_EQ(mesh->TailNode(), nullptr);
}

TEST_F(ActorMeshNodesTest, JiggleSettingsFollowTheStrength) {
  struct Case {
    const char* name;
    JiggleStrength strength;
    bool leaf;
    float damping, elasticity, stiffness, endLength;
  };
  // From Low to High, damping and stiffness fall by 0.1 a step while elasticity rises by 0.1. The
  // end length depends on the node instead: 5 for a leaf, which has no child bone to swing, and 0
  // when a child exists.
  const Case cases[] = {{"low on a leaf", JiggleStrength::Low, true, 0.3f, 0.1f, 0.7f, 5},
                        {"medium with a child", JiggleStrength::Medium, false, 0.2f, 0.2f, 0.6f, 0},
                        {"high", JiggleStrength::High, true, 0.1f, 0.3f, 0.5f, 5}};
  int model = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    def_->jiggleStrength = c.strength;
    // A new id per case gives a new cache key, "jiggle1High" and so on, so no case can pick up the
    // model of the one before, whose ear may have a different child.
    def_->bundleID = "jiggle" + std::to_string(++model);
    GameObject* animal = MakeModel({"WolfBody"}, true);
    GameObject* ear = GameObject::Create("L_Ear");
    ear->transform()->SetParent(animal->transform(), false);
    if (!c.leaf) GameObject::Create("L_Ear_Tip")->transform()->SetParent(ear->transform(), false);
    cache_->SetInstanceWithHash(CacheGroup::ActorMesh, def_->bundleID + "High", animal, false);
    ActorMesh* mesh = MakeActor();
    const Engine::Coroutine build = mesh->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
    ASSERT_TRUE(RunUntil([&] { return build.IsFinished(); }));
    Engine::SpringBone* bone = mesh->AddJiggle("L_Ear", false);
    ASSERT_NE(bone, nullptr);
    EXPECT_FLOAT_EQ(bone->updateRate, 30);
    EXPECT_FLOAT_EQ(bone->damping, c.damping);
    EXPECT_FLOAT_EQ(bone->elasticity, c.elasticity);
    EXPECT_FLOAT_EQ(bone->stiffness, c.stiffness);
    EXPECT_FLOAT_EQ(bone->endLength, c.endLength);
    EXPECT_EQ(bone->root.get(), bone->transform());
    // The model has only a left ear; a name that is not found gives null and no bone.
    EXPECT_EQ(mesh->AddJiggle("R_Ear", false), nullptr);
  }
}

}  // namespace
