// The paint yard on the client's main scene against the fake server, driven by fingers as a
// phone's player drives it: the joystick finger walks the avatar the way the camera looks, a free
// finger dragged sideways orbits the camera, and a full pull of the fire button posts one shot on
// the bus under the message's full type name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "actors/thirdperson/ThirdPersonCameraModule.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonJoystickModule.h"
#include "actors/thirdperson/ThirdPersonPaintseedFireMessage.h"
#include "app/ClientApp.h"
#include "content/CoreBundleManager.h"
#include "core/Core.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "net/connection/NetworkManager.h"
#include "shared/CoreStatics.h"
#include "support/ChartHost.h"
#include "support/client/SampleClient.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace {

using FireMessage = ThirdPersonController::Messages::ThirdPersonPaintseedFireMessage;
using Engine::Input;
using Engine::Vector3;

class PaintYardTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() { TestSupport::ResetClientStatics(); }
  // Logs in on the fake server as the sample wolf and enters world level `level`.
  void EnterLevel(const std::string& level) {
    RegisterClientScenes();
    // The client's own start: the splash scene places the canvas root, whose event system's
    // pointer module hands the fingers to the yard's controls.
    Engine::SceneManager::LoadScene(kFirstSceneName);
    ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); }, slow_)) << t_.log().Dump();
    ASSERT_TRUE(TestSupport::LogInAsTheSampleWolf(t_, slow_));
    ASSERT_TRUE(TestSupport::EnterLevel(t_, level, slow_));
  }
  void Seconds(double seconds) { t_.Frames(static_cast<int>(std::lround(seconds * 60))); }

  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, TestSupport::SampleClientOptions(host_)};
  const FrameWait slow_{.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)};
};

TEST_F(PaintYardTest, FingersWalkOrbitAndFireOneShotThatTheBusCarriesUnderItsFullName) {
  std::vector<FireMessage> shots;
  CoreMessageManager::AddListener("ThirdPersonController.Messages.ThirdPersonPaintseedFireMessage",
                                  MessageCallback<FireMessage>([&](FireMessage& m) { shots.push_back(m); }));
  ASSERT_NO_FATAL_FAILURE(EnterLevel("1452"));
  ThirdPersonControllerManager* manager = ThirdPersonControllerManager::instance();
  ASSERT_NE(manager, nullptr) << t_.log().Dump();
  ThirdPersonController::ThirdPersonJoystickModule* joystick = manager->joystickModule.get();
  ThirdPersonController::ThirdPersonCameraModule* camera = manager->cameraModule.get();
  ASSERT_NE(joystick, nullptr);
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(RunFramesUntil(t_, [&] { return joystick->JoystickEnabled(); }, slow_)) << t_.log().Dump();
  Seconds(1);  // the control groups slide in
  EXPECT_EQ(t_.log().Count("Touch settings: global 98002"), 0u) << "the sample global is there";
  Avatar_Local* avatar = Avatar_Local::instance();
  ASSERT_NE(avatar, nullptr);

  // The joystick base stands at (260, 260): a finger pushed 300 px up holds it at full deflection
  // for 3 s. The avatar walks away from the camera (the camera starts behind it, h 180).
  const Vector3 start = avatar->transform()->position();
  const Vector3 look = camera->MainCamera()->transform()->forward();
  Input::BeginTouch(3, {260, 260});
  Seconds(0.1);
  Input::MoveTouch(3, {260, 560});
  Seconds(3);
  Input::EndTouch(3);
  Seconds(0.5);
  const Vector3 walked = avatar->transform()->position() - start;
  const float distance = std::hypot(walked.x, walked.z);
  EXPECT_NEAR(distance, 12.0f, 1.0f) << "4 units a second for 3 s";
  const float along = (walked.x * look.x + walked.z * look.z) / (distance * std::hypot(look.x, look.z));
  EXPECT_GT(along, 0.95f) << "forward, the way the camera looks";

  // A free finger dragged 200 px to the right (no interface element under it) turns the camera.
  const float heading = camera->CameraAngle().x;
  Input::BeginTouch(4, {960, 540});
  Seconds(0.1);
  Input::MoveTouch(4, {1060, 540});
  Seconds(0.1);
  Input::MoveTouch(4, {1160, 540});
  Seconds(0.2);
  Input::EndTouch(4);
  Seconds(0.3);
  const float turned = camera->CameraAngle().x - heading;
  EXPECT_NEAR(turned, 37.0f, 0.5f) << "200 px of a 1080 px screen at sensitivity 200";
  EXPECT_TRUE(shots.empty()) << "walking and orbiting fire nothing";

  // The fire button at (1660, 320), pulled 360 px down (past its reach) and let go: one shot from
  // the launch offset (0.5, 1, 0.2) turned with the avatar.
  Input::BeginTouch(5, {1660, 320});
  Seconds(0.2);
  Input::MoveTouch(5, {1660, -40});
  Seconds(0.3);
  const Vector3 at = avatar->transform()->position();
  const Vector3 offset = avatar->transform()->rotation() * Vector3(0.5f, 1, 0.2f);
  Input::EndTouch(5);
  Seconds(0.2);
  ASSERT_EQ(shots.size(), 1u) << t_.log().Dump();
  EXPECT_NEAR(shots[0].firePosition.x, at.x + offset.x, 0.05f);
  EXPECT_NEAR(shots[0].firePosition.y, at.y + 1, 0.05f);
  EXPECT_NEAR(shots[0].firePosition.z, at.z + offset.z, 0.05f);
  // At full pull: the top speed 16 at the steepest angle, 40 degrees up.
  EXPECT_NEAR(shots[0].fireVelocity.y, 10.28f, 0.05f);
  EXPECT_NEAR(std::hypot(shots[0].fireVelocity.x, shots[0].fireVelocity.z), 12.26f, 0.05f);
  EXPECT_EQ(t_.log().Count("#ThirdPerson# Paint seed fired from "), 1u);
}

}  // namespace
