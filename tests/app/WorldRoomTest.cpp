// The level road on the client's main scene with the sample content: the start loads the main
// menu, a log-in on the fake server and a level load of the sample world level take the player
// into the world room with the avatar built at the spawn point and the follow camera on.
#include <gtest/gtest.h>

#include <string>

#include "app/ClientApp.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "content/CoreBundleManager.h"
#include "core/Core.h"
#include "core/CorePlatformManager.h"
#include "shared/CoreStatics.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Shader.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "support/ChartHost.h"
#include "support/client/SampleClient.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/UiDump.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "actors/AvatarManager.h"
#include "world/LevelBase.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"
#include "world/lights/Actor_FakeLight.h"
#include "world/lights/Actor_Global_ShadowLight.h"

namespace {

class WorldRoomTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() { TestSupport::ResetClientStatics(); }
  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, TestSupport::SampleClientOptions(host_)};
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
      builtAtLevelLoaded = avatar->Mesh() && avatar->Mesh()->finishedBuilding();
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
  // A log-in without a user name is answered with no avatar list (the fake server lists the
  // accepted user's own): the player gets the sample wolf (animal "101", bundle id "wolf").
  std::shared_ptr<AvatarInfo> record;
  ASSERT_TRUE(TestSupport::LogInAsTheSampleWolf(t_, slow, &record));
  ASSERT_TRUE(TestSupport::EnterLevel(t_, "1446", slow));

  EXPECT_EQ(t_.log().Count("#Room# rj Velmora.Meadow#"), 1u) << t_.log().Dump();
  EXPECT_EQ(levelLoaded, 2);
  EXPECT_TRUE(builtAtLevelLoaded) << "\"LevelLoaded\" goes out once the avatar's body is built";
  Avatar_Local* avatar = Avatar_Local::instance();
  ASSERT_NE(avatar, nullptr);
  // Made from the sample actor template "22086" under the local group, its body the sample wolf
  // model from the actor-mesh cache with the world animator's controller.
  EXPECT_EQ(avatar->gameObject()->name(), "(Avatar_Local) " + record->LocalizedNameText());
  EXPECT_EQ(avatar->transform()->parent(), AvatarManager::LocalGroup());
  EXPECT_EQ(UserInfo::Me::User()->CurrentAvatar.get(), avatar);
  // The other player's template of the sample actor chart came down at start too.
  Engine::GameObject* networkTemplate = AvatarManager::GetActorTemplateWithDefID("22088");
  ASSERT_NE(networkTemplate, nullptr);
  EXPECT_EQ(networkTemplate->name(), "Avatar_Network");
  ActorMesh* body = avatar->Mesh();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->finishedBuilding());
  EXPECT_TRUE(body->finishedBuildingAccessories);
  ASSERT_NE(body->MeshObject(), nullptr);
  EXPECT_EQ(body->MeshObject()->name(), "wolf_MESH_OBJ");
  ASSERT_NE(body->MeshSkinnedObject(), nullptr);
  EXPECT_EQ(body->MeshSkinnedObject()->name(), "Body");
  ASSERT_NE(body->MeshSkinnedEyeObject(), nullptr);
  EXPECT_EQ(body->MeshSkinnedEyeObject()->name(), "Eyes");
  ASSERT_NE(body->MeshAnimatorController(), nullptr);
  ASSERT_NE(body->MeshAnimatorController()->controller(), nullptr);
  EXPECT_EQ(body->MeshAnimatorController()->controller()->name, "World");
  ASSERT_NE(body->MeshAnimator(), nullptr);
  EXPECT_EQ(body->MeshAnimator()->runtimeAnimatorController(), body->MeshAnimatorController());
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
  // The sample level's navigation source is built at its load: the scattered point is on it.
  EXPECT_EQ(t_.log().Count("No walkable point within 50 units of the spawn point"), 0u) << t_.log().Dump();
  // The rig's virtual cameras, by object name; the follow mode turned the world one on.
  std::vector<std::string> cameras;
  for (const auto& entry : PlayerCamera::instance()->PlayerVirtualCameras()) cameras.push_back(entry.ID);
  EXPECT_EQ(cameras, (std::vector<std::string>{"World", "WorldTerrain", "Manual", "Slide", "DenCustomize"}));
  const auto* world = PlayerCamera::instance()->GetVirtualCameraWithID("World");
  ASSERT_NE(world, nullptr);
  ASSERT_TRUE(world->virtualCamera);
  EXPECT_TRUE(world->virtualCamera->enabled());
  for (const char* fault : {"PlayerCamera.instance is NULL", "LevelBase.instance is NULL", "No TouchManager",
                            "No LevelBase", "InstancePlayerCamera", "ManifestDef is missing",
                            "Unabled to create Actor", "failed to load!", "UpdateAvatarInfo", "Unable to load mesh",
                            "_meshAnimator is NULL", "Failed to load animator", "Missing Body"})
    EXPECT_EQ(t_.log().Count(fault), 0u) << fault << "\n" << t_.log().Dump();

  // The level's actor lights: the global light pushed its textures and its light position, the
  // pond's local light (the last enabled) its colour, with the default shadow colour; the
  // shadow light took the default rotation; the fire's fake light tints the avatar at the spawn.
  t_.Frames(2);
  Engine::Texture* brdf = Engine::Shader::GetGlobalTexture("_KV_Global_BRDF");
  ASSERT_NE(brdf, nullptr);
  EXPECT_EQ(brdf->name(), "actorbrdf");
  ASSERT_NE(Engine::Shader::GetGlobalTexture("_KV_Global_Eye_BRDF"), nullptr);
  EXPECT_EQ(Engine::Shader::GetGlobalTexture("_KV_Global_Eye_BRDF")->name(), "actoreyebrdf");
  EXPECT_EQ(Engine::Shader::GetGlobalVector("_KV_Global_Light_Pos"), (Engine::Vector4{-40, 30, 25, 0}));
  EXPECT_EQ(Engine::Shader::GetGlobalColor("_KV_Global_Light_Color"), (Engine::Color{1, 0.95f, 0.85f, 1}));
  EXPECT_EQ(Engine::Shader::GetGlobalColor("_KV_Global_Shadow_Color"), (Engine::Color{0.25f, 0, 0.25f, 0.5f}));
  ASSERT_NE(Actor_Global_ShadowLight::instance(), nullptr);
  EXPECT_EQ(Actor_Global_ShadowLight::instance()->transform()->rotation(), Engine::Quaternion::Euler({49, 36, -36}));
  // The sample device is Medium (20): the fire registers (11 and up) but the avatar does not
  // sample it (above 29 only); on a High device the avatar takes its colour.
  EXPECT_EQ(CorePlatformManager::DeviceQuality(), DeviceQualityLevel::Medium);
  ASSERT_EQ(Actor_FakeLight::ActiveInScene().size(), 1u);
  EXPECT_EQ(Actor_FakeLight::GetColorsForPosition(avatar->transform()->position()).color,
            (Engine::Color{1, 0.8f, 0.6f, 1}));
  EXPECT_EQ(body->LastFakeLightMultColor(), (Engine::Color{1, 1, 1, 1}));
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::High);
  body->UpdateLighting(true);
  EXPECT_EQ(body->LastFakeLightMultColor(), (Engine::Color{1, 0.8f, 0.6f, 1}));
  CorePlatformManager::SetDeviceQualityValue(DeviceQualityLevel::Medium);

  // The world screen as `--dump-ui` prints it: the overlay canvas of the actors (kept from the
  // main UI scene across the level load) with one overlay, the local avatar's, whose name bar
  // shows the avatar's name.
  t_.Frames(5);
  const std::string dump = UiDump::Text();
  const size_t canvas = dump.find("UI_Actor_Canvas [Canvas,UI_Actor_Canvas,CoreDoNotDestroyOnLoad] active=1");
  ASSERT_NE(canvas, std::string::npos) << dump;
  size_t overlays = 0;
  for (size_t next = dump.find("  UI_Actor [UI_Actor]", canvas); next != std::string::npos;
       next = dump.find("  UI_Actor [UI_Actor]", next + 1))
    ++overlays;
  EXPECT_EQ(overlays, 1u) << dump;
  EXPECT_NE(dump.find("NameBar [RectTransform,CanvasGroup] active=1", canvas), std::string::npos) << dump;
  EXPECT_NE(dump.find("Label [Text] active=1 text=\"" + record->LocalizedNameText() + "\"", canvas), std::string::npos)
      << dump;
}

// A player without an appearance record (here taken away after the log-in) still enters
// the room: the avatar is made from its template, its body cannot build, and the road says so
// once instead of waiting for it.
TEST_F(WorldRoomTest, WithoutAnAppearanceRecordTheRoadDoesNotWaitForTheBody) {
  RegisterClientScenes();
  Engine::SceneManager::LoadScene("Main");
  const FrameWait slow{.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)};
  ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); }, slow)) << t_.log().Dump();
  ASSERT_TRUE(RunFramesUntil(
      t_, [] { return RoomManager::instance() && RoomManager::instance()->IsLevelFinishedLoading; }, slow))
      << t_.log().Dump();
  NetworkManager::LoginToFakeServer();
  ASSERT_TRUE(RunFramesUntil(t_, [] { return NetworkManager::IsLoggedIn(); }, slow)) << t_.log().Dump();
  ASSERT_NE(UserInfo::Me::User(), nullptr);
  UserInfo::Me::User()->CurrentAvInfo = nullptr;
  ASSERT_TRUE(TestSupport::EnterLevel(t_, "1446", slow));
  EXPECT_EQ(t_.log().Count("#Room# LevelLoaded 1446"), 1u);
  EXPECT_EQ(t_.log().Count("The local avatar has no appearance record to build its body from", Engine::LogLevel::Error),
            1u)
      << t_.log().Dump();
  Avatar_Local* avatar = Avatar_Local::instance();
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->gameObject()->name(), "(Avatar_Local) ");
  ASSERT_NE(avatar->Mesh(), nullptr);
  EXPECT_FALSE(avatar->Mesh()->finishedBuilding());
  EXPECT_EQ(avatar->Mesh()->MeshObject(), nullptr);
  EXPECT_EQ(PlayerCamera::instance()->Mode(), PlayerCameraMode::TargetLocalPlayer);
}

}  // namespace
