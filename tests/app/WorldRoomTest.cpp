// The level road on the client's main scene with the sample content: the start loads the main
// menu, a log-in on the fake server and a level load of the sample world level take the player
// into the world room with the avatar built at the spawn point and the follow camera on.
#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "content/CoreBundleManager.h"
#include "core/Core.h"
#include "core/CoreLoadingManager.h"
#include "core/CoreStatics.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "net/connection/NetworkManager.h"
#include "support/ChartHost.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "world/LevelBase.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"

namespace {

Engine::RuntimeOptions WorldContent(const TestSupport::ChartHost& host) {
  Engine::RuntimeOptions o;
  o.packagedRoot = TestSupport::SamplePackagePath();
  o.settings["DevBaseURL"] = host.BaseUrl();
  return o;
}

class WorldRoomTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    CoreBundleManager::FastPlayModeReset();
    PersistentDataPathUtil::Reset();
  }
  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, WorldContent(host_)};
};

TEST_F(WorldRoomTest, LogInAndLoadTheSampleWorldLevel) {
  RegisterClientScenes();
  int levelLoaded = 0;
  Engine::Vector3 avatarAtLevelLoaded;
  bool builtAtLevelLoaded = false;
  CoreMessageManager::AddListener(CoreEventID::LevelLoaded, [&](Message&) {
    ++levelLoaded;
    if (Avatar_Local* avatar = Avatar_Local::instance()) {
      avatarAtLevelLoaded = avatar->transform()->position();
      builtAtLevelLoaded = avatar->actorMesh && avatar->actorMesh->finishedBuilding;
    }
  });
  Engine::SceneManager::LoadScene("Main");
  const FrameWait slow{.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)};
  ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); }, slow)) << t_.log().Dump();
  // The start: the main UI scene, then the main menu (no join, camera off, no avatar).
  ASSERT_TRUE(RunFramesUntil(
      t_, [&] { return RoomManager::instance() && RoomManager::instance()->IsLevelFinishedLoading && levelLoaded > 0; },
      slow))
      << t_.log().Dump();
  EXPECT_EQ(RoomManager::instance()->CurrentLevelID(), "1470");
  ASSERT_NE(PlayerCamera::instance(), nullptr) << t_.log().Dump();
  EXPECT_EQ(PlayerCamera::instance()->Mode(), PlayerCameraMode::Off);
  EXPECT_EQ(Avatar_Local::instance(), nullptr);
  EXPECT_EQ(t_.log().Count("#Room# rj"), 0u);

  NetworkManager::LoginToFakeServer();
  ASSERT_TRUE(RunFramesUntil(t_, [] { return NetworkManager::IsLoggedIn(); }, slow)) << t_.log().Dump();
  RoomManager::LoadLevel("1446");
  ASSERT_TRUE(RunFramesUntil(
      t_,
      [this] {
        return t_.log().Count("#Room# Loading screen hidden for 1446") > 0 && !CoreLoadingManager::ProgressScreenIsVisible();
      },
      slow))
      << t_.log().Dump();

  EXPECT_EQ(t_.log().Count("#Room# rj Velmora.Meadow#"), 1u) << t_.log().Dump();
  EXPECT_EQ(levelLoaded, 2);
  EXPECT_TRUE(builtAtLevelLoaded) << "\"LevelLoaded\" goes out once the avatar's body is built";
  Avatar_Local* avatar = Avatar_Local::instance();
  ASSERT_NE(avatar, nullptr);
  LevelBase* level = LevelBase::instance();
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->spawnPoint(), nullptr);
  // The spawn node itself moved to the scattered point; the level's own nodes lie within
  // (-3..2, -8..6): the avatar stands within 2.3 of the chosen node's first place.
  const Engine::Vector3 at = avatar->transform()->position();
  EXPECT_EQ(at, level->spawnPoint()->position());
  EXPECT_EQ(at, avatarAtLevelLoaded);
  EXPECT_EQ(RoomManager::instance()->CurrentLevelID(), "1446");
  EXPECT_EQ(PlayerCamera::instance()->Mode(), PlayerCameraMode::TargetLocalPlayer);
  EXPECT_EQ(Engine::Physics::gravity(), (Engine::Vector3{0, -20, 0}));
  // The sample level builds no navigation mesh yet: the scattered point stays, with a warning.
  EXPECT_EQ(t_.log().Count("No walkable point within 50 units of the spawn point", Engine::LogLevel::Warning), 1u);
  for (const char* fault : {"PlayerCamera.instance is NULL", "LevelBase.instance is NULL", "No TouchManager",
                            "No LevelBase", "InstancePlayerCamera", "ManifestDef is missing"})
    EXPECT_EQ(t_.log().Count(fault), 0u) << fault << "\n" << t_.log().Dump();
}

}  // namespace
