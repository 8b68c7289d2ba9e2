// Named pools of template copies: creation, hand-out with and without growth, give-back, reset
// and removal with their logged errors; and the pattern spawner's placement of drawn cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "minigames/framework/ObjectPatternSpawner.h"
#include "minigames/framework/SceneObjectPoolManager.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;

class SceneObjectPoolManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tile_ = GameObject::CreateTemplate("Tile");
    tile_->AddComponent<Engine::UILabel>();
    pools_ = GameObject::Create("Pools")->AddComponent<SceneObjectPoolManager>();
  }
  size_t Logged(const std::string& text) { return t.log().Count(text); }
  std::vector<GameObject*> Ready(const std::string& name) const {
    std::vector<GameObject*> ready;
    for (const auto& copy : pools_->objectPools->at(name).unused) ready.push_back(copy.get());
    return ready;
  }
  const std::vector<Engine::Ref<GameObject>>& All(const std::string& name) const {
    return pools_->objectPools->at(name).all;
  }

  TestRuntime t;
  GameObject* tile_ = nullptr;
  SceneObjectPoolManager* pools_ = nullptr;
};

TEST_F(SceneObjectPoolManagerTest, APoolHoldsInactiveCopiesNamedAsItsTemplateAndGrowsOnDemand) {
  EXPECT_FALSE(pools_->HasPool("Tile"));
  EXPECT_EQ(pools_->objectPools, nullptr);
  pools_->CreatePool(tile_, 2);
  ASSERT_TRUE(pools_->HasPool(tile_));
  ASSERT_EQ(All("Tile").size(), 2u);
  for (const auto& copy : All("Tile")) {
    EXPECT_EQ(copy->name(), "Tile");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), pools_->transform());
  }
  GameObject* first = pools_->Spawn("Tile", {1, 2, 3}, Engine::Quaternion::identity());
  GameObject* second = pools_->Spawn(tile_, {}, Engine::Quaternion::identity());
  GameObject* third = pools_->Spawn("Tile", {}, Engine::Quaternion::identity());
  EXPECT_EQ(first, All("Tile")[0].get());  // the oldest ready copy first
  EXPECT_EQ(second, All("Tile")[1].get());
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(All("Tile").size(), 3u);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform()->position().y, 2.0f);
  EXPECT_NE(pools_->Spawn<Engine::UILabel>("Tile", {}, Engine::Quaternion::identity()), nullptr);

  for (GameObject* copy : {third, first, second}) pools_->Despawn(copy);
  pools_->Despawn(first);  // twice: queued once
  EXPECT_EQ(Ready("Tile"), (std::vector<GameObject*>{third, first, second}));
  EXPECT_FALSE(first->activeSelf());
  pools_->ResetPool("Tile");  // creation order, handed-out copies taken back
  ASSERT_EQ(Ready("Tile").size(), 4u);
  EXPECT_EQ(Ready("Tile")[0], first);
  EXPECT_EQ(Ready("Tile")[2], third);
  for (GameObject* copy : Ready("Tile")) EXPECT_FALSE(copy->activeSelf());
}

TEST_F(SceneObjectPoolManagerTest, FailuresAreLoggedAndNothingIsThrown) {
  pools_->allowPoolsToGrow = false;
  pools_->CreatePool(tile_, 2);
  pools_->CreatePool(tile_, 5);
  EXPECT_EQ(Logged("A Pool with name (Tile) already exists! Pool creation failed!"), 1u);
  EXPECT_EQ(All("Tile").size(), 2u);

  pools_->Spawn("Tile", {}, Engine::Quaternion::identity());
  GameObject* kept = pools_->Spawn("Tile", {}, Engine::Quaternion::identity());
  const size_t before = t.log().Count("");
  EXPECT_EQ(pools_->Spawn("Tile", {}, Engine::Quaternion::identity()), nullptr);  // no growth: silent
  EXPECT_EQ(t.log().Count(""), before);

  EXPECT_EQ(pools_->Spawn<Engine::UILabel>("Rock", {}, Engine::Quaternion::identity()), nullptr);
  EXPECT_EQ(Logged("Trying to spawn Rockwhich isn't part of the Object Pool! Must call CreateTilePool() First!"), 1u);

  kept->SetName("Tile (renamed)");
  Engine::Ref<GameObject> renamed(kept);
  pools_->Despawn(kept);
  t.Frames(1);
  EXPECT_FALSE(renamed);
  EXPECT_EQ(Logged("Trying to despawn object Tile (renamed), that isn't part of the Object Pool! Destroying instead."),
            1u);

  pools_->ResetPool("Rock");  // unknown names change nothing
  pools_->RemovePool("Rock");
  Engine::Ref<GameObject> copy(All("Tile")[0].get());
  pools_->RemovePool(tile_);
  t.Frames(1);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(pools_->HasPool("Tile"));
}

TEST_F(SceneObjectPoolManagerTest, PoolsListedOnTheManagerAreMadeWhenItStarts) {
  GameObject* go = GameObject::Create("Scene pools");
  go->SetActive(false);
  auto* scenePools = go->AddComponent<SceneObjectPoolManager>();
  SceneObjectPoolManager::ObjectPool listed;
  listed.poolTemplate = tile_;
  listed.poolSize = 3;
  scenePools->objectsToPool.push_back(listed);
  go->SetActive(true);
  t.Frames(1);
  ASSERT_TRUE(scenePools->HasPool("Tile"));
  EXPECT_EQ(scenePools->objectPools->at("Tile").unused.size(), 3u);
  scenePools->RemoveAllPools();
  EXPECT_FALSE(scenePools->HasPool("Tile"));
}

// Every road into and out of the ready queue keeps each object in it at most once, in give-back
// order: copies the pool made, an object it did not make given back under its name, copies
// handed out again, a reset, a copy destroyed while ready and the copies growth makes.
TEST_F(SceneObjectPoolManagerTest, TheReadyQueueHoldsEachObjectOnceWhateverRoadItCameBy) {
  pools_->CreatePool(tile_, 2);
  GameObject* a = All("Tile")[0].get();
  GameObject* b = All("Tile")[1].get();
  GameObject* stranger = GameObject::Create("Tile");  // not made by the pool, named as it

  EXPECT_EQ(pools_->Spawn("Tile", {}, Engine::Quaternion::identity()), a);
  pools_->Despawn(a);
  pools_->Despawn(a);
  pools_->Despawn(b);  // still ready: stays where it was
  pools_->Despawn("Tile", stranger);
  pools_->Despawn("Tile", stranger);
  EXPECT_EQ(Ready("Tile"), (std::vector<GameObject*>{b, a, stranger}));
  EXPECT_EQ(stranger->transform()->parent(), pools_->transform());

  // Handed out again and given back: queued again, once.
  EXPECT_EQ(pools_->Spawn("Tile", {}, Engine::Quaternion::identity()), b);
  EXPECT_EQ(pools_->Spawn("Tile", {}, Engine::Quaternion::identity()), a);
  EXPECT_EQ(pools_->Spawn("Tile", {}, Engine::Quaternion::identity()), stranger);
  for (GameObject* copy : {stranger, a, b, a}) pools_->Despawn(copy);
  EXPECT_EQ(Ready("Tile"), (std::vector<GameObject*>{stranger, a, b}));

  pools_->ResetPool("Tile");  // the pool's own copies, in creation order; the stranger is not its
  pools_->Despawn(a);
  EXPECT_EQ(Ready("Tile"), (std::vector<GameObject*>{a, b}));

  // A ready copy destroyed by its game is passed over; growth makes the third and fourth copies.
  Engine::Object::DestroyImmediate(a);
  EXPECT_EQ(pools_->Spawn("Tile", {}, Engine::Quaternion::identity()), b);
  GameObject* grown = pools_->Spawn("Tile", {}, Engine::Quaternion::identity());
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(All("Tile").size(), 3u);
  for (GameObject* copy : {grown, b, grown}) pools_->Despawn(copy);
  EXPECT_EQ(Ready("Tile"), (std::vector<GameObject*>{grown, b}));
  for (int i = 0; i < 40; ++i) pools_->Spawn("Tile", {}, Engine::Quaternion::identity());  // 38 more copies
  ASSERT_EQ(All("Tile").size(), 41u);
  for (const auto& made : All("Tile"))
    if (made) pools_->Despawn(made.get());
  for (const auto& made : All("Tile"))
    if (made) pools_->Despawn(made.get());
  EXPECT_EQ(Ready("Tile").size(), 40u) << "every live copy once";
}

// Hand-outs and give-backs that alternate between pools, and a pool removed and made again under
// its name, each reach the pool of the name they ask for.
TEST_F(SceneObjectPoolManagerTest, EachNameReachesItsOwnPoolAlsoAfterAPoolIsMadeAgain) {
  GameObject* rock = GameObject::CreateTemplate("Rock");
  pools_->CreatePool(tile_, 2);
  pools_->CreatePool(rock, 1);
  GameObject* tile = pools_->Spawn("Tile", {}, Engine::Quaternion::identity());
  GameObject* stone = pools_->Spawn("Rock", {}, Engine::Quaternion::identity());
  GameObject* second = pools_->Spawn("Tile", {}, Engine::Quaternion::identity());
  EXPECT_EQ(tile, All("Tile")[0].get());
  EXPECT_EQ(stone, All("Rock")[0].get());
  EXPECT_EQ(second, All("Tile")[1].get());
  pools_->Despawn(tile);  // not the copy handed out last
  pools_->Despawn(stone);
  pools_->Despawn(tile);
  EXPECT_EQ(Ready("Tile"), std::vector<GameObject*>{tile});
  EXPECT_EQ(Ready("Rock"), std::vector<GameObject*>{stone});

  pools_->RemovePool("Tile");
  GameObject* bigTile = GameObject::CreateTemplate("Tile");
  bigTile->transform()->SetLocalScale({3, 3, 3});
  pools_->CreatePool(bigTile, 1);
  GameObject* fresh = pools_->Spawn("Tile", {}, Engine::Quaternion::identity());
  ASSERT_EQ(fresh, All("Tile")[0].get());
  EXPECT_EQ(fresh->transform()->localScale().x, 3.0f);
  pools_->Despawn(fresh);
  EXPECT_EQ(Ready("Tile"), std::vector<GameObject*>{fresh});
  pools_->RemoveAllPools();
  EXPECT_EQ(pools_->Spawn("Rock", {}, Engine::Quaternion::identity()), nullptr);
  EXPECT_EQ(Logged("Trying to spawn Rockwhich isn't part of the Object Pool! Must call CreateTilePool() First!"), 1u);
}

class ObjectPatternSpawnerTest : public ::testing::Test {
 protected:
  std::shared_ptr<GridObjectType> Entry(const std::string& guid, GameObject* spawn, int32_t index) {
    auto entry = std::make_shared<GridObjectType>();
    entry->itemGUID = guid;
    entry->spawnObj = spawn;
    entry->currentIndex = index;
    return entry;
  }
  TestRuntime t{0.005};
};

TEST_F(ObjectPatternSpawnerTest, DrawnCellsArePlacedJustAfterStartAndBadCellsAreSkipped) {
  GameObject* rock = GameObject::CreateTemplate("Rock");
  rock->transform()->SetLocalScale({2, 2, 2});
  GameObject* palm = GameObject::CreateTemplate("Palm");
  auto* palette = GameObject::Create("Palette")->AddComponent<PatternObjects>();
  palette->gridObjectList.Add(Entry("r", rock, 0));
  palette->gridObjectList.Add(Entry("p", palm, 1));
  palette->gridObjectList.Add(Entry("far", palm, 9));     // index beyond the palette
  palette->gridObjectList.Add(Entry("none", nullptr, 3));  // at the palette's size: checked for its object

  GameObject* go = GameObject::Create("Spawner");
  go->SetActive(false);
  auto* spawner = go->AddComponent<ObjectPatternSpawner>();
  EXPECT_EQ(spawner->gridSpawnPattern.size(), 12u);
  EXPECT_EQ(spawner->gridSpawnGUIDs.size(), 10u);
  spawner->patternObjects = palette;
  spawner->currentSpawnPosX = 1;
  spawner->gridSpawnGUIDs[0] = "r";    // (0, 0)
  spawner->gridSpawnGUIDs[5] = "p";    // (1, 1)
  spawner->gridSpawnGUIDs[6] = "far";  // (2, 1)
  spawner->gridSpawnGUIDs[7] = "none"; // (3, 1)
  go->SetActive(true);
  t.Frames(1);  // started; the copies wait 0.01 s
  EXPECT_EQ(spawner->gridElementSize, 2.0f);
  EXPECT_EQ(spawner->currentGridObjectCount, 4);
  EXPECT_EQ(go->transform()->childCount(), 0);
  t.Frames(3);
  ASSERT_EQ(go->transform()->childCount(), 2);
  const Engine::Vector3 first = go->transform()->GetChild(0)->localPosition();
  const Engine::Vector3 second = go->transform()->GetChild(1)->localPosition();
  EXPECT_EQ(first.x, 1.0f);
  EXPECT_EQ(first.y, 0.0f);
  EXPECT_EQ(second.x, 3.0f);
  EXPECT_EQ(second.y, -2.0f);
  EXPECT_EQ(t.log().Count("OBJECT PATTERN MAKER: Object At Index: 9 doesn't exist in gridObjectList"), 1u);
  EXPECT_EQ(t.log().Count("OBJECT PATTERN MAKER: Object At Index: 3 is NULL!"), 1u);
  // Cells 10 to 15 lie beyond the id array of a new spawner: empty, logged once.
  EXPECT_EQ(t.log().Count("OBJECT PATTERN MAKER: pattern arrays hold fewer cells than the grid"), 1u);

  palette->gridObjectList.RemoveAt(0);
  EXPECT_EQ(palette->gridObjectList[0]->currentIndex, 0);
  EXPECT_EQ(palette->gridObjectList[2]->currentIndex, 2);
}

}  // namespace

namespace {

TEST(SceneObjectPoolManagerLiveTest, ManyHandOutsInALiveSceneLeaveTheHeapWhole) {
  TestRuntime t;
  t.Frames(1);
  GameObject* tile = GameObject::CreateTemplate("Tile");
  auto* pools = GameObject::Create("Pools")->AddComponent<SceneObjectPoolManager>();
  pools->CreatePool(tile, 64);
  for (int i = 0; i < 5000; ++i) pools->Despawn(pools->Spawn("Tile", {}, Engine::Quaternion::identity()));
  t.Frames(1);
  EXPECT_EQ(pools->objectPools->at("Tile").unused.size(), 64u);
}

}  // namespace
