// The hash cache of loaded actor objects: groups made at start, count and reference eviction,
// pending marks, copies and the clearing on restart.
#include "content/cache/CacheManager.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

// Feeds named objects into a CacheManager and checks which of them survive its eviction passes.
// Time is simulated: the tests hand a step to Evict, then run one engine frame so that the
// destructions it asked for take effect. Cached objects are watched through Engine::Ref, which
// turns false once the object is gone. The root object is static state of the class, so it is
// reset both before the component is made and after each test.
class CacheManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Init logs and replaces a root that it finds already there, so a leftover from an earlier
    // test would change what happens here.
    CacheManager::ResetStatics();
    cache_ = Engine::GameObject::Create("CacheManager")->AddComponent<CacheManager>();
    cache_->Init();
  }
  void TearDown() override {
    // Clear while the static root is still set, since clearing destroys that root too.
    cache_->ClearCache();
    CacheManager::ResetStatics();
  }
  // An object of that name cached in a group.
  Engine::Ref<Engine::GameObject> Cache(CacheGroup group, const std::string& hash) {
    Engine::GameObject* object = Engine::GameObject::Create("loaded " + hash);
    // The false means no clone: the very object made here becomes the cached one, so the returned
    // reference watches the cache's own object and not a discarded original.
    cache_->SetInstanceWithHash(group, hash, object, false);
    return object;
  }
  // One eviction pass, then the frame's end (destruction happens there).
  void Frame(float step = 1.0f / 60) {
    // Group timers advance by this step, independently of the length of the engine frame that
    // follows.
    cache_->Evict(step);
    t_.Frames(1);
  }
  size_t Count(CacheGroup group) { return cache_->GetCachedInstanceGroup(group)->instances.size(); }

  // Built before SetUp and destroyed after TearDown, so the engine is there for the whole life of
  // the cache.
  TestRuntime t_;
  CacheManager* cache_ = nullptr;
};

TEST_F(CacheManagerTest, InitMakesTheRootAndThreeGroups) {
  Engine::GameObject* root = CacheManager::CacheGroupGameObject();
  EXPECT_EQ(root->name(), "CacheManagerGroup");
  // Being inactive, the root keeps everything parked below it inactive in the scene, whatever the
  // objects' own flags say.
  EXPECT_FALSE(root->activeSelf());
  struct Case {
    CacheGroup group;
    const char* name;
    bool useReferences;
    int32_t maxCount;
    float timeout;
  };
  const Case cases[] = {
      {CacheGroup::Default, "Default", false, 20, 0},
      {CacheGroup::ActorMesh, "ActorMesh", false, 10, 0},
      {CacheGroup::ActorAnimationGroup, "ActorAnimationGroup", true, 10, 1.0f},
  };
  ASSERT_EQ(cache_->groups().size(), 3u);
  // Two groups evict by count alone with timeout 0; the animation group follows its referrers and
  // waits 1 second after the last one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CachedInstanceGroup* g = cache_->GetCachedInstanceGroup(c.group);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->editorGroupName, c.name);
    EXPECT_EQ(g->transform->gameObject()->name(), c.name);
    EXPECT_EQ(g->transform->parent(), root->transform());
    EXPECT_EQ(g->useReferences, c.useReferences);
    EXPECT_EQ(g->maxCount, c.maxCount);
    EXPECT_EQ(g->timeout, c.timeout);
  }
  // A second start replaces the root with a logged line.
  cache_->Init();
  // Let the frame end so that the replaced root is really gone.
  t_.Frames(1);
  EXPECT_EQ(t_.log().Count("_cacheGroupGameObject already exists!?"), 1u);
  EXPECT_NE(CacheManager::CacheGroupGameObject(), nullptr);
  // Still three and not six: starting again does not add a second set of groups.
  EXPECT_EQ(cache_->groups().size(), 3u);
}

TEST_F(CacheManagerTest, CountEvictionOldestFirstOnePerFrameUnlessPending) {
  std::vector<Engine::Ref<Engine::GameObject>> objects;
  // 23 objects are three more than the Default group's limit of 20.
  for (int i = 0; i < 23; ++i) objects.push_back(Cache(CacheGroup::Default, "h" + std::to_string(i)));
  EXPECT_EQ(objects[0]->name(), "Cached_h0");
  EXPECT_EQ(objects[0]->transform()->parent(), cache_->GetCachedInstanceGroup(CacheGroup::Default)->transform);
  // Fetching does not make an instance younger.
  Engine::GameObject* copy = cache_->GetNewInstanceWithHash(CacheGroup::Default, "h0");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->activeSelf());
  cache_->SetPendingWithHash(CacheGroup::Default, "h0");
  // A pending oldest entry holds up the whole group: these two passes do not take h1 in its place.
  Frame();
  Frame();
  EXPECT_EQ(Count(CacheGroup::Default), 23u) << "the oldest is pending";
  cache_->RemovePendingWithHash(CacheGroup::Default, "h0");
  // One entry leaves per pass, 23 to 22, 21 and 20, and the fourth pass finds the group at its
  // limit. h0, h1 and h2 are the ones to go, although h0 was fetched last.
  for (size_t expected : {22u, 21u, 20u, 20u}) {
    Frame();
    EXPECT_EQ(Count(CacheGroup::Default), expected);
  }
  EXPECT_FALSE(objects[0]) << "the cached object is destroyed";
  EXPECT_FALSE(objects[2]);
  EXPECT_TRUE(objects[3]);
  EXPECT_EQ(cache_->GetCachedInstanceWithHash(CacheGroup::Default, "h1"), nullptr);
  EXPECT_TRUE(Engine::Ref<Engine::GameObject>(copy)) << "a copy outlives the cached object";
}

TEST_F(CacheManagerTest, ReferencedAnimationSetsStayAndGoAboutOneSecondAfterTheLastReferrer) {
  auto set = Cache(CacheGroup::ActorAnimationGroup, "wolf_idle");
  Engine::GameObject* actor = Engine::GameObject::Create("actor");
  // A reference is the cached object itself, where GetNewInstanceWithHash hands out a copy.
  EXPECT_EQ(cache_->GetReferenceWithHash(CacheGroup::ActorAnimationGroup, "wolf_idle", actor), set.get());
  // Asking twice with the same actor lists it once, so a single dereference is enough to release
  // the set.
  EXPECT_EQ(cache_->GetReferenceWithHash(CacheGroup::ActorAnimationGroup, "wolf_idle", actor), set.get());
  EXPECT_EQ(cache_->GetCachedInstanceWithHash(CacheGroup::ActorAnimationGroup, "wolf_idle")->references.size(), 1u);
  // 120 steps of 0.1 make 12 simulated seconds, far over the 1 second timeout.
  for (int i = 0; i < 120; ++i) Frame(0.1f);
  EXPECT_TRUE(set) << "a live referrer keeps it";

  cache_->DereferenceWithHash(CacheGroup::ActorAnimationGroup, "wolf_idle", actor);
  // 0.9 seconds without a referrer, just short of the timeout.
  for (int i = 0; i < 9; ++i) Frame(0.1f);
  EXPECT_TRUE(set);
  // Fetching again restarts the timer.
  cache_->GetReferenceWithHash(CacheGroup::ActorAnimationGroup, "wolf_idle", actor);
  cache_->DereferenceWithHash(CacheGroup::ActorAnimationGroup, "wolf_idle", actor);
  // Another 0.9 seconds. Added to the first stretch that is 1.8, so the set survives only because
  // the timer began again at zero.
  for (int i = 0; i < 9; ++i) Frame(0.1f);
  EXPECT_TRUE(set);
  // Two more steps bring the idle time to about 1.1 seconds, past the limit even though sums of
  // 0.1f do not land exactly on 1.
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_FALSE(set);
  EXPECT_EQ(Count(CacheGroup::ActorAnimationGroup), 0u);

  // A destroyed referrer is dropped, and the count-down starts in the following frame.
  auto other = Cache(CacheGroup::ActorAnimationGroup, "fox_run");
  Engine::GameObject* fox = Engine::GameObject::Create("fox");
  cache_->GetReferenceWithHash(CacheGroup::ActorAnimationGroup, "fox_run", fox);
  Engine::Object::Destroy(fox);
  // Destroy takes effect at the frame's end, so the referrer must be dead before the next pass
  // looks at it.
  t_.Frames(1);
  Frame(0.5f);
  EXPECT_TRUE(cache_->GetCachedInstanceWithHash(CacheGroup::ActorAnimationGroup, "fox_run")->references.empty());
  // The pass above only dropped the dead referrer. These three add 1.5 seconds, enough for the 1
  // second timeout.
  Frame(0.5f);
  Frame(0.5f);
  Frame(0.5f);
  EXPECT_FALSE(other);
}

TEST_F(CacheManagerTest, SecondSetKeepsTheFirstObjectAndClearsThePendingMark) {
  auto first = Cache(CacheGroup::ActorMesh, "wolfHigh");
  cache_->SetPendingWithHash(CacheGroup::ActorMesh, "wolfHigh");
  EXPECT_TRUE(cache_->IsPendingWithHash(CacheGroup::ActorMesh, "wolfHigh"));
  Engine::GameObject* second = Engine::GameObject::Create("second");
  cache_->SetInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh", second, false);
  EXPECT_FALSE(cache_->IsPendingWithHash(CacheGroup::ActorMesh, "wolfHigh"));
  EXPECT_EQ(cache_->GetCachedInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh")->gameObject.get(), first.get());
  // Accepted objects are renamed to Cached_ plus their hash; the unchanged name shows the rejected
  // one was left to its caller.
  EXPECT_EQ(second->name(), "second");
  // With clone the cache keeps its own copy.
  Engine::GameObject* offered = Engine::GameObject::Create("offered");
  cache_->SetInstanceWithHash(CacheGroup::ActorMesh, "foxLow", offered, true);
  Engine::GameObject* kept = cache_->GetCachedInstanceWithHash(CacheGroup::ActorMesh, "foxLow")->gameObject.get();
  EXPECT_NE(kept, offered);
  EXPECT_EQ(kept->name(), "Cached_foxLow");
  // A miss answers null and creates nothing, for copies and references alike.
  EXPECT_EQ(cache_->GetNewInstanceWithHash(CacheGroup::ActorMesh, "none"), nullptr);
  EXPECT_EQ(cache_->GetReferenceWithHash(CacheGroup::ActorMesh, "none", second), nullptr);
}

TEST_F(CacheManagerTest, ClearCacheDestroysEverythingAndEmptiesTheGroups) {
  auto cached = Cache(CacheGroup::Default, "a");
  // This hash has a mark but no object, so clearing has to cope with a pending entry that never
  // received its instance.
  cache_->SetPendingWithHash(CacheGroup::Default, "b");
  Engine::GameObject* copy = cache_->GetNewInstanceWithHash(CacheGroup::Default, "a");
  // Taken before the clearing, to watch the old root itself and not whatever the static accessor
  // answers later.
  Engine::Ref<Engine::GameObject> root = CacheManager::CacheGroupGameObject();
  cache_->ClearCache();
  t_.Frames(1);
  EXPECT_FALSE(cached);
  EXPECT_FALSE(root);
  EXPECT_TRUE(Engine::Ref<Engine::GameObject>(copy));
  EXPECT_TRUE(cache_->groups().empty());
  // After clearing, look-ups answer null even for the group, so callers must check the result
  // until Init has made the groups again.
  EXPECT_EQ(cache_->GetCachedInstanceGroup(CacheGroup::Default), nullptr);
  EXPECT_EQ(cache_->GetCachedInstanceWithHash(CacheGroup::Default, "a"), nullptr);
}

}  // namespace
