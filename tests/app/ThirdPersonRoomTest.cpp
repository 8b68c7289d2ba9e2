// The third-person room of the sample content on the client's main scene, played as on a phone:
// after a log-in on the fake server the player enters the paint yard ("1452"), whose controls
// set up on the local avatar; a finger on the joystick walks it ahead, a free finger orbits the
// camera, and a finger pulling the fire button posts one fire message on the bus under the
// message's full type name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "actors/thirdperson/ThirdPersonCameraModule.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonPaintseedFireMessage.h"
#include "content/CoreBundleManager.h"
#include "core/Core.h"
#include "core/CoreLoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "shared/CoreStatics.h"
#include "support/ChartHost.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "ui/account/UI_Window_Account_Login.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "world/RoomManager.h"

namespace {

using Engine::Input;
using FireMessage = ThirdPersonController::Messages::ThirdPersonPaintseedFireMessage;

Engine::RuntimeOptions YardContent(const TestSupport::ChartHost& host) {
  Engine::RuntimeOptions o;
  o.packagedRoot = TestSupport::SamplePackagePath();
  o.settings["DevBaseURL"] = host.BaseUrl();
  o.device.platform = Engine::RuntimePlatform::Android;
  return o;
}

class ThirdPersonRoomTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override {
    for (int finger = 0; finger < 3; ++finger) Input::EndTouch(finger);
    t_.Frames(1);
    Clear();
  }
  static void Clear() {
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    CoreBundleManager::FastPlayModeReset();
    PersistentDataPathUtil::Reset();
    NetworkManager::ResetStaticsForTesting();
  }
  // Seconds of the room at 60 frames a second.
  void Seconds(float s) { t_.Frames(static_cast<int>(s * 60)); }

  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, YardContent(host_)};
};

TEST_F(ThirdPersonRoomTest, AFingerWalksTheAvatarAnotherOrbitsTheCameraAndAPullFiresOneSeed) {
  RegisterClientScenes();
  Engine::SceneManager::LoadScene("Main");
  const FrameWait slow{.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)};
  ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); }, slow)) << t_.log().Dump();
  ASSERT_TRUE(RunFramesUntil(t_, [] { return UI_Window_Account_Login::instance() != nullptr; }, slow))
      << t_.log().Dump();
  NetworkManager::LoginToFakeServer();
  ASSERT_TRUE(RunFramesUntil(t_, [] { return NetworkManager::IsLoggedIn(); }, slow)) << t_.log().Dump();
  const auto me = UserInfo::Me::User();
  ASSERT_NE(me, nullptr);
  auto record = AvatarInfo::CreateDefault("101");
  ASSERT_NE(record, nullptr);
  record->setUserInfo(me);
  me->CurrentAvInfo = me->AddAvatar(record);

  std::vector<FireMessage> shots;
  std::vector<std::string> ids;
  CoreMessageManager::AddListener("ThirdPersonController.Messages.ThirdPersonPaintseedFireMessage",
                                  MessageCallback<Message>([&](Message& m) {
                                    ids.push_back(m.EventId());
                                    shots.push_back(dynamic_cast<FireMessage&>(m));
                                  }));
  RoomManager::LoadLevel("1452");
  ASSERT_TRUE(RunFramesUntil(
      t_,
      [this] {
        const ThirdPersonControllerManager* controls = ThirdPersonControllerManager::instance();
        return controls && controls->Initialized() && !CoreLoadingManager::ProgressScreenIsVisible();
      },
      slow))
      << t_.log().Dump();
  Seconds(0.5f);  // the control groups slide in
  Avatar_Local* avatar = Avatar_Local::instance();
  ASSERT_NE(avatar, nullptr);
  Actor_Mover_World* mover = avatar->Mover();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->State(), ActorMoverState::ThirdPersonController);
  const Engine::Vector3 start = avatar->transform()->position();

  // The joystick's base stands at (260, 260): a finger there pushed 300 pixels up (past the
  // knob's reach of 0.2 screen heights) walks the avatar at its full 4 units a second.
  Input::BeginTouch(0, {260, 260});
  t_.Frames(2);
  Input::MoveTouch(0, {260, 560});
  Seconds(3);
  Input::EndTouch(0);
  Seconds(1);
  const Engine::Vector3 walked = avatar->transform()->position();
  EXPECT_GT(std::hypot(walked.x - start.x, walked.z - start.z), 8.0f) << walked.z << " from " << start.z;

  // A free finger dragged 200 pixels right turns the orbit by 200/1080 × 200 degrees.
  auto* camera = ThirdPersonControllerManager::instance()->cameraModule.get();
  ASSERT_NE(camera, nullptr);
  const float before = camera->CameraAngle().x;
  Input::BeginTouch(1, {960, 540});
  t_.Frames(2);
  Input::MoveTouch(1, {1160, 540});
  t_.Frames(2);
  Input::EndTouch(1);
  t_.Frames(2);
  EXPECT_NEAR(camera->CameraAngle().x - before, 37.04f, 0.1f);
  EXPECT_TRUE(shots.empty());

  // The fire button at (1660, 320), pulled 360 pixels down (past its full pull of 0.3 screen
  // heights) and let go: one shot, 1 above the avatar, pitch -40 at speed 16.
  Input::BeginTouch(2, {1660, 320});
  t_.Frames(2);
  Input::MoveTouch(2, {1660, -40});
  t_.Frames(3);
  Input::EndTouch(2);
  t_.Frames(2);
  ASSERT_EQ(shots.size(), 1u) << t_.log().Dump();
  EXPECT_EQ(ids, (std::vector<std::string>{"ThirdPersonController.Messages.ThirdPersonPaintseedFireMessage"}));
  const FireMessage& shot = shots.front();
  const Engine::Vector3 at = avatar->transform()->position();
  EXPECT_NEAR(shot.firePosition.y, at.y + 1, 0.01f);
  EXPECT_NEAR(std::hypot(shot.firePosition.x - at.x, shot.firePosition.z - at.z), std::hypot(0.5f, 0.2f), 0.01f);
  EXPECT_NEAR(shot.fireVelocity.y, 10.28f, 0.05f);
  EXPECT_NEAR(std::hypot(shot.fireVelocity.x, shot.fireVelocity.z), 12.26f, 0.05f);
  EXPECT_EQ(t_.log().Count("#ThirdPerson# Paint seed fired from "), 1u);
  for (const char* fault : {"Third person camera: the player camera has no TargetPlayerTerrainCentering point",
                            "A Third Person Controller already exists"})
    EXPECT_EQ(t_.log().Count(fault), 0u) << fault << "\n" << t_.log().Dump();
}

}  // namespace
