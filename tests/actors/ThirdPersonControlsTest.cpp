// Third-person controls on the actor test room: the saved preferences, the manager's switches,
// the orbit camera (angles, drags, zoom, placement out of walls), the joystick and keys walking
// the local avatar, the paint-seed fire button with its aim line, and the cannonball.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MoverRig.h"
#include "core/CoreLocalSaveManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/messaging/CoreMessageManager.h"
#include "dens/PaintSeed.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/Collider.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody.h"
#include "engine/VirtualCamera.h"
#include "support/TestRuntime.h"
#include "util/CoreParticleSystemExtensions.h"
#include "ui/account/UI_PlayerPrefsTutorial.h"
#include "ui/input/KeyboardManager.h"
#include "actors/InteractiveAccessoryLauncher.h"
#include "world/PhantomWaveController.h"
#include "actors/thirdperson/PaintseedCannonball.h"
#include "actors/thirdperson/ThirdPersonCameraModule.h"
#include "actors/thirdperson/ThirdPersonControllerManager.h"
#include "actors/thirdperson/ThirdPersonInputModule.h"
#include "actors/thirdperson/ThirdPersonJoystickModule.h"
#include "actors/thirdperson/ThirdPersonPaintseedFireMessage.h"
#include "actors/thirdperson/ThirdPersonPaintseedModule.h"
#include "actors/thirdperson/ThirdPersonSettings.h"

namespace {

using Engine::GameObject;
using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;
using FireMessage = ThirdPersonController::Messages::ThirdPersonPaintseedFireMessage;

// The default tolerance suits world units and directions. Checks on screen pixels pass a wider
// one, since their values run into the hundreds.
void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A screen rectangle of the overlay canvas centred on a pixel point (an image when `image`).
Engine::RectTransform* ScreenRect(const std::string& name, Engine::Transform* parent, Vector2 at, Vector2 size,
                                  bool image) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  auto* rect = go->AddComponent<Engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->Refresh();
  // The position is set last and in world space, so the rectangle is centred on the given pixel
  // whatever its parent's own position. That lets a group and its child both be given (200, 200).
  go->transform()->SetPosition({at.x, at.y, 0});
  // The image gives the raycaster something to hit. The joystick background and the fire button
  // have one, so touches that land on them count as interface touches; the groups and the knob do
  // not.
  if (image) go->AddComponent<Engine::Image>();
  return rect;
}

// The room of the mover tests (1920 × 1080, camera yaw 0) with a local avatar at (1, 0, 2), the
// rig's manual camera and focus, a canvas with the joystick at (200, 200) and the fire button at
// (1720, 200), and the manager with its settings and four modules.
class ThirdPersonControlsTest : public ActorTests::MoverRig {
 protected:
  // Saves, touch settings and the engaged flag are shared by the whole process and start clean
  // here. The controls are not built yet, because a test picks the platform itself and one reads
  // preferences before any manager exists.
  ThirdPersonControlsTest() {
    CoreLocalSaveManager::ResetInstance();
    ThirdPersonController::TPCTouchHandler::ResetSettings();
    PhantomWaveController::SetLocalPlayerEngagedStandIn(false);
  }
  ~ThirdPersonControlsTest() override {
    // Input state is global too, so a button or key left down by a failed test is released before
    // the next one starts.
    Input::SetMouseButton(0, false);
    for (const char* key : {"w", "a", "s", "d"}) Input::SetKey(key, false);
    PhantomWaveController::SetLocalPlayerEngagedStandIn(false);
    ThirdPersonController::TPCTouchHandler::ResetSettings();
    CoreLocalSaveManager::ResetInstance();
  }

  void Build(bool mobile) {
    // The platform is chosen before the manager is initialized, since Initialize takes the
    // sensitivity defaults for mobile or desktop from it.
    Engine::Runtime::Current().device().platform =
        mobile ? Engine::RuntimePlatform::Android : Engine::RuntimePlatform::LinuxPlayer;
    // The rig's manual camera, before its registry of virtual cameras is first read.
    GameObject* manual = GameObject::Create("Manual");
    manual->transform()->SetParent(PlayerCamera::instance()->transform(), false);
    manual->AddComponent<Engine::VirtualCamera>();
    local_ = MakeLocal(true);
    local_->Mover()->Teleport({1, 0, 2}, std::nullopt, Engine::Quaternion::identity());
    PlayerCamera* rig = PlayerCamera::instance();
    GameObject* target = GameObject::Create("target");
    target->transform()->SetParent(local_->transform(), false);
    focus_ = GameObject::Create("TargetPlayerTerrainCentering")->transform();
    focus_->SetParent(target->transform(), false);
    // The focus sits one unit above the avatar's feet, so with the avatar at (1, 0, 2) the camera
    // orbits (1, 1, 2).
    focus_->SetLocalPosition({0, 1, 0});
    rig->targetPlayerTransform = target->transform();

    GameObject* ui = GameObject::Create("UI");
    ui->AddComponent<Engine::RectTransform>();
    ui->AddComponent<Engine::Canvas>();
    ui->AddComponent<Engine::GraphicRaycaster>();
    Engine::RectTransform* joystickGroup = ScreenRect("groupJoystick", ui->transform(), {200, 200}, {10, 10}, false);
    base_ = ScreenRect("joystickBackground", joystickGroup->transform(), {200, 200}, {200, 200}, true);
    knob_ = ScreenRect("joystick", joystickGroup->transform(), {200, 200}, {80, 80}, false);
    Engine::RectTransform* fireGroup = ScreenRect("groupFireButton", ui->transform(), {1720, 200}, {10, 10}, false);
    fireButton_ = ScreenRect("fireButton", fireGroup->transform(), {1720, 200}, {160, 160}, true);

    GameObject* go = GameObject::Create("ThirdPersonController");
    // All modules live on the manager's object and are wired by hand, in place of references a
    // scene would supply.
    manager_ = go->AddComponent<ThirdPersonControllerManager>();
    settings_ = go->AddComponent<ThirdPersonSettings>();
    input_ = go->AddComponent<ThirdPersonController::ThirdPersonInputModule>();
    camera_module_ = go->AddComponent<ThirdPersonController::ThirdPersonCameraModule>();
    joystick_ = go->AddComponent<ThirdPersonController::ThirdPersonJoystickModule>();
    paintseeds_ = go->AddComponent<ThirdPersonController::ThirdPersonPaintseedModule>();
    manager_->settings = settings_;
    manager_->inputModule = input_;
    manager_->cameraModule = camera_module_;
    manager_->joystickModule = joystick_;
    manager_->paintseedModule = paintseeds_;
    manager_->groupJoystick = joystickGroup;
    manager_->groupFireButton = fireGroup;
    manager_->canvasGroup = ui->AddComponent<Engine::CanvasGroup>();
    joystick_->joystick = knob_;
    joystick_->joystickBackground = base_;
    paintseeds_->fireButton = fireButton_;
    hit_ = GameObject::Create("hitIndicator")->transform();
    paintseeds_->hitIndicator = hit_;
    paintseeds_->aimLine = GameObject::Create("aimLine")->AddComponent<Engine::LineRenderer>();
    paintseeds_->paintseedLaunchOffset = {0.5f, 1, 0.2f};
    // A mask of 1 selects layer 0, the default layer of new objects, so the walls that tests
    // create stop the aim line. The camera's collision mask below uses the same value.
    paintseeds_->paintseedAimingLayerMask = 1;
    GameObject::Create("hint")->transform()->SetParent(go->transform(), false);
    hint_ = go->transform()->GetChild(0)->gameObject()->AddComponent<UI_PlayerPrefsTutorial>();

    // Round settings keep the expected values easy to derive. A vertical drag of 0.1 screen
    // heights turns the pitch by 0.1 × 100 = 10 degrees, and a full fire pull is 0.3 × 1080 = 324
    // pixels.
    ThirdPersonSettings& s = *settings_;
    s.playerMoveSpeed = 3;
    s.horizontalCameraSensitivity = s.mobileHorizontalSensitivity = 200;
    s.verticalCameraSensitivity = s.mobileVerticalSensitivity = 100;
    s.distanceFromTarget = 5;
    s.cameraDistanceSmoothTime = 0.01f;
    s.cameraDistanceMaxSpeed = 1e6f;
    s.cameraCollisionLayers = 1;
    s.touchZoomSensitivity = 2;
    s.initialAngle = 0;
    s.initialSpeed = 5;
    // Negative angles point upwards: a full pull at -30 launches 30 degrees above the horizon.
    s.maxAngle = -30;
    s.maxSpeed = 10;
    s.minSpeedToLaunch = 0.2f;
    s.aimLineTimeStep = 0.1f;
    s.maxFireButtonDistance = 0.3f;
    s.maxAimLineIterations = 60;
    s.fireCooldownTime = 1;
    // Comes last because Initialize reads the settings and caches the saved preferences; values
    // changed after it do not reach what was already stored.
    manager_->Initialize(local_->Mover(), rig);
  }

  // Frames of the room, then the manager's update.
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The room steps before the manager updates, so the modules see the input of the same frame.
      // The manager's update is called by hand here.
      Step({local_->Mover()});
      manager_->MUpdate();
    }
  }
  std::vector<FireMessage> Shots() {
    return shots_;
  }
  void RecordShots() {
    // The listener is registered by the message's name and receives the base type. The cast on a
    // reference throws if another type arrives under that name, so a mismatch cannot pass
    // unnoticed.
    CoreMessageManager::AddListener("ThirdPersonController.Messages.ThirdPersonPaintseedFireMessage",
                                    MessageCallback<Message>([this](Message& m) {
                                      shots_.push_back(dynamic_cast<FireMessage&>(m));
                                    }));
  }
  // Presses the fire button with the mouse, pulls it down by `pull` viewport heights, releases.
  void PullAndRelease(float pull) {
    // The order matters. A frame after the press lets the input module track it before the button
    // handler claims it, and a frame after the move turns the distance into aim. The release is
    // seen by one more frame before its handler runs. A pull of 0.3 moves the mouse 324 pixels
    // down from the button.
    Input::SetMousePosition({1720, 200});
    Input::SetMouseButton(0, true);
    Frame();
    paintseeds_->OnFireButtonPressed();
    Input::MoveMouse({0, -pull * 1080});
    Frame();
    Input::SetMouseButton(0, false);
    Frame();
    paintseeds_->OnFireButtonReleased();
  }

  Avatar_Local* local_ = nullptr;
  Engine::Transform* focus_ = nullptr;
  Engine::RectTransform* base_ = nullptr;
  Engine::RectTransform* knob_ = nullptr;
  Engine::RectTransform* fireButton_ = nullptr;
  Engine::Transform* hit_ = nullptr;
  UI_PlayerPrefsTutorial* hint_ = nullptr;
  ThirdPersonControllerManager* manager_ = nullptr;
  ThirdPersonSettings* settings_ = nullptr;
  ThirdPersonController::ThirdPersonInputModule* input_ = nullptr;
  ThirdPersonController::ThirdPersonCameraModule* camera_module_ = nullptr;
  ThirdPersonController::ThirdPersonJoystickModule* joystick_ = nullptr;
  ThirdPersonController::ThirdPersonPaintseedModule* paintseeds_ = nullptr;
  std::vector<FireMessage> shots_;
};

// Walks a preference through its stages: no manager, saved value, value cached by the manager, and
// a setter that updates both.
TEST_F(ThirdPersonControlsTest, PreferencesStoreTheirDefaultsOnFirstReadAndTheManagerCachesThem) {
  CoreLocalSaveManager& saves = CoreLocalSaveManager::instance();
  EXPECT_FLOAT_EQ(ThirdPersonSettings::HorizontalSensitivity(), 1) << "no manager and nothing saved";
  // The sensitivity read without a manager returns 1 but stores nothing, unlike the pack run
  // switch below, which saves its default on the first read.
  EXPECT_FALSE(saves.HasKey("tpsHoriSensitivity", true));
  EXPECT_TRUE(ThirdPersonSettings::EnabledInPackRuns());
  EXPECT_TRUE(saves.HasKey("tpsPackRunEnabled", true)) << "the default is stored at once";
  saves.SetBool("tpsPackRunEnabled", false, true);
  EXPECT_FALSE(ThirdPersonSettings::EnabledInPackRuns()) << "the second read comes from the saves";
  EXPECT_FALSE(ThirdPersonSettings::InvertYAxis());

  Build(true);
  // Changed after Initialize on purpose: the saved vertical sensitivity is still 100 at the end,
  // so it was taken earlier and not on a later read.
  settings_->mobileVerticalSensitivity = 70;
  // The inversion is kept as a sign, -1 for normal and 1 for inverted.
  EXPECT_EQ(settings_->isInverted, -1);
  EXPECT_FALSE(ThirdPersonSettings::EnabledInPackRuns()) << "cached at Initialize";
  ThirdPersonSettings::SetInvertYAxis(true);
  EXPECT_EQ(settings_->isInverted, 1);
  EXPECT_TRUE(saves.GetBool("tpsInvertYAxis", true));
  // The setter writes the live setting and the save together, so the new value applies at once and
  // is still there for the next manager.
  ThirdPersonSettings::SetHorizontalSensitivity(150);
  EXPECT_FLOAT_EQ(settings_->horizontalCameraSensitivity, 150);
  EXPECT_FLOAT_EQ(saves.GetFloat("tpsHoriSensitivity", true), 150);
  EXPECT_FLOAT_EQ(saves.GetFloat("tpsVertiSensitivity", true), 100) << "stored from the mobile default at Initialize";
}

// The first manager keeps the instance. The second logs its error once and stays uninitialized,
// without disturbing the first.
TEST_F(ThirdPersonControlsTest, ASecondManagerLogsAndStaysInert) {
  Build(true);
  auto* second = GameObject::Create("second")->AddComponent<ThirdPersonControllerManager>();
  second->Initialize(local_->Mover(), PlayerCamera::instance());
  EXPECT_FALSE(second->Initialized());
  EXPECT_EQ(ThirdPersonControllerManager::instance(), manager_);
  EXPECT_EQ(net_.t().log().Count(ThirdPersonControllerManager::kSecondManagerError), 1u);
  EXPECT_TRUE(manager_->Initialized());
}

// Yaw is shifted by one full turn at most: 800 becomes 440 and 725 becomes 365, both still above
// 360, while -30 becomes 330. Pitch is limited to -90 to 90.
TEST_F(ThirdPersonControlsTest, CameraAngleWrapsOnceAndClampsThePitch) {
  Build(true);
  struct Case {
    Vector2 written, read;
  };
  for (const Case& c : {Case{{800, 45}, {440, 45}}, Case{{-30, 45}, {330, 45}}, Case{{725, 45}, {365, 45}},
                        Case{{-10, 45}, {350, 45}}, Case{{90, -100}, {90, -90}}, Case{{90, 120}, {90, 90}}}) {
    SCOPED_TRACE(::testing::Message() << c.written.x << ", " << c.written.y);
    // Switched on again for each case, so that reading false afterwards shows this very write
    // turned it off.
    camera_module_->EnableSmoothFollowCamera = true;
    camera_module_->SetCameraAngle(c.written);
    EXPECT_EQ(camera_module_->CameraAngle(), c.read);
    EXPECT_FALSE(camera_module_->EnableSmoothFollowCamera) << "a manual turn stops the swing back";
  }
}

TEST_F(ThirdPersonControlsTest, CameraControlTakesThePlayerCameraAndGivesItBack) {
  Build(true);
  PlayerCamera* rig = PlayerCamera::instance();
  // A mode is set explicitly first, so the last check shows that the mode found at enabling is the
  // one restored.
  rig->SetMode(PlayerCameraMode::TargetTransform);
  manager_->EnableCameraControl();
  EXPECT_EQ(rig->Mode(), PlayerCameraMode::ManualCameraControl);
  manager_->DisableCameraControl();
  EXPECT_EQ(rig->Mode(), PlayerCameraMode::TargetTransform);
}

// Runs one touch sequence through the three situations: a finger on the interface, one free
// finger, and two free fingers. The start angle is (0, 45) and the start zoom is 1.
TEST_F(ThirdPersonControlsTest, AFreeFingerDraggedUpRaisesTheCameraAndFlaggedFingersDoNot) {
  Build(true);
  manager_->EnableCameraControl();
  // Lands on the fire button (an interface element): flagged, never turns the camera.
  Input::BeginTouch(0, {1720, 200});
  Frame();
  // These 108 pixels are a tenth of the height and would add 10 degrees if the finger counted.
  Input::MoveTouch(0, {1720, 308});
  Frame();
  EXPECT_EQ(camera_module_->CameraAngle(), Vector2(0, 45));
  // A second finger in the open is the only free one: up by a tenth of the height.
  Input::BeginTouch(1, {960, 540});
  Frame();
  Input::MoveTouch(1, {960, 648});
  Frame();
  EXPECT_NEAR(camera_module_->CameraAngle().y, 55, 1e-3) << "45 + 0.1 × 100";
  // Two free fingers zoom instead, by the pinch of the tracker's first two held touches: here
  // the flagged finger 0 and finger 1. Finger 0's previous position stays at its first contact
  // (1720, 200): 882.21 px apart then, 832.59 px now, -0.04594 heights at sensitivity 2 in each
  // of the two frames.
  Input::BeginTouch(2, {1160, 648});
  Frame();
  const Vector2 before = camera_module_->CameraAngle();
  // Each frame adds -0.04594 × 2 = -0.09188 to the zoom. The frame that registered finger 2 and
  // this one take it from 1 to 0.8162, although finger 2 itself moved outwards.
  Input::MoveTouch(2, {1376, 648});
  Frame();
  EXPECT_EQ(camera_module_->CameraAngle(), before);
  EXPECT_NEAR(camera_module_->CameraZoom(), 0.8162f, 1e-3);
  // With finger 0 lifted the pinch is the two free fingers' own: 416 px, then 632 px apart.
  Input::EndTouch(0);
  Frame();
  // Sets the zoom back to a round start after the frame that dropped finger 0, so only the next
  // move counts: (632 - 416) / 1080 = 0.2 heights.
  camera_module_->SetCameraZoom(1);
  Input::MoveTouch(2, {1592, 648});
  Frame();
  EXPECT_NEAR(camera_module_->CameraZoom(), 1.4f, 1e-4) << "1 + 0.2 × 2";
  for (int finger : {1, 2}) Input::EndTouch(finger);
  Frame();
}

// With the default sign the mouse works opposite to a finger: 108 pixels up lowers the pitch from
// 45 to 35. Inverted, the same move brings it back to 45.
TEST_F(ThirdPersonControlsTest, TheMouseMovedUpLowersTheCameraUnlessInverted) {
  Build(false);
  manager_->EnableCameraControl();
  Input::SetMousePosition({960, 540});
  Input::SetMouseButton(0, true);
  // The press needs a frame of its own, so that the move afterwards is measured from a known start
  // point.
  Frame();
  Input::MoveMouse({0, 108});
  Frame();
  EXPECT_NEAR(camera_module_->CameraAngle().y, 35, 1e-3);
  ThirdPersonSettings::SetInvertYAxis(true);
  Input::MoveMouse({0, 108});
  Frame();
  EXPECT_NEAR(camera_module_->CameraAngle().y, 45, 1e-3);
  // A press that starts on an interface element does not turn the camera.
  Input::SetMouseButton(0, false);
  // A frame with the button up ends the old drag. Without it the jump to the joystick would belong
  // to that drag instead of starting a new press there.
  Frame();
  Input::SetMousePosition({200, 200});
  Input::SetMouseButton(0, true);
  Frame();
  Input::MoveMouse({0, 108});
  Frame();
  EXPECT_NEAR(camera_module_->CameraAngle().y, 45, 1e-3);
}

// Calls PlaceCamera directly with steps of 1/60 s. With a smooth time of 0.01 s, twenty steps are
// enough for the distance to settle before positions are compared.
TEST_F(ThirdPersonControlsTest, TheCameraOrbitsTheFocusAndStaysOutOfWalls) {
  Build(true);
  manager_->EnableCameraControl();
  const Vector3 focus = focus_->position();
  // The smoothed distance glides out from 0.
  camera_module_->PlaceCamera(1.0f / 60);
  EXPECT_GT(camera_module_->DistanceFromTarget(), 0);
  EXPECT_LT(camera_module_->DistanceFromTarget(), 5);
  for (int i = 0; i < 20; ++i) camera_module_->PlaceCamera(1.0f / 60);
  Engine::Transform* manual = PlayerCamera::instance()->GetManualCameraTransform();
  ASSERT_NE(manual, nullptr);
  // At yaw 0 and pitch 45 the distance of 5 splits evenly: 5 × 0.70711 = 3.53553 up and as much
  // along +z. The camera therefore stands on the +z side and looks back along -z.
  ExpectVector(manual->position(), focus + Vector3(0, 3.53553f, 3.53553f));
  ExpectVector(manual->rotation() * Vector3::forward(), {0, -0.70711f, -0.70711f});

  // A level camera puts the whole distance on +z, which makes the wall test one-dimensional.
  camera_module_->SetCameraAngle({0, 0});
  GameObject* wall = GameObject::Create("wall");
  wall->transform()->SetPosition(focus + Vector3(0, 0, 3.5f));
  wall->AddComponent<Engine::BoxCollider>()->SetSize({10, 10, 1});
  // A frame passes so that physics takes in the new collider before the camera looks for it.
  net_.t().Frames(1);
  for (int i = 0; i < 20; ++i) camera_module_->PlaceCamera(1.0f / 60);
  // The sphere of radius 0.5 meets the face at 3.
  ExpectVector(manual->position(), focus + Vector3(0, 0, 2.5f));
}

// Follows one finger from touch to switch-off. The mover is put in TapOnly first, so the end of
// the test can show that the earlier state comes back.
TEST_F(ThirdPersonControlsTest, TheJoystickWalksTheAvatarAndKeepsFullDeflectionPastItsReach) {
  Build(true);
  local_->Mover()->SetState(ActorMoverState::TapOnly);
  manager_->EnableJoystick(0);
  EXPECT_FLOAT_EQ(settings_->PlayerMoveSpeed(), 3) << "speed 0 keeps the settings' speed";
  EXPECT_EQ(local_->Mover()->State(), ActorMoverState::ThirdPersonController);

  Input::BeginTouch(0, {200, 200});
  Frame();
  joystick_->OnJoystickTouched();
  // Half-way right: 0.1 screen heights of the 0.2 reach.
  Input::MoveTouch(0, {308, 200});
  Frame();
  ExpectVector(joystick_->LastSteering(), {0.5f, 0, 0});
  // Far up: full deflection, the knob stops at the reach (0.2 × 1080 above the touch point).
  Input::MoveTouch(0, {200, 700});
  Frame();
  ExpectVector(joystick_->LastSteering(), {0, 0, 1});
  ExpectVector(knob_->transform()->position(), {200, 416, 0}, 0.01f);
  const Vector3 start = local_->transform()->position();
  // At full speed three seconds would cover 9 units; the bound of 6 leaves room for the mover to
  // get up to speed.
  Frame(180);
  const Vector3 walked = local_->transform()->position() - start;
  EXPECT_GT(walked.z, 6) << "3 s at up to 3 units per second along the camera's forward";
  EXPECT_NEAR(walked.x, 0, 0.05);

  // Switched off with the finger still down: the finger neither steers nor turns the camera.
  manager_->DisableJoystick();
  EXPECT_EQ(local_->Mover()->State(), ActorMoverState::TapOnly);
  EXPECT_FALSE(input_->usingJoystick);
  ASSERT_EQ(input_->Touches().size(), 1u);
  EXPECT_TRUE(input_->Touches()[0]->ignoreTouch);
  EXPECT_FALSE(input_->Touches()[0]->joystickTouch);
  Input::EndTouch(0);
  Frame();
}

// Keys sum to a direction that is cut to length 1: S and A together give -0.70711 on both axes
// instead of -1 on each, so walking diagonally is no faster.
TEST_F(ThirdPersonControlsTest, KeysAddToTheJoystickCappedAtFullSpeedAndWaitForTheKeyboardToClose) {
  Build(true);
  manager_->EnableJoystick();
  Input::SetKey("s", true);
  Input::SetKey("a", true);
  Frame();
  ExpectVector(joystick_->LastSteering(), {-0.70711f, 0, -0.70711f});
  Input::SetKey("w", true);
  Frame();
  // W and S cancel.
  ExpectVector(joystick_->LastSteering(), {-1, 0, 0});
  Input::SetKey("w", false);
  Input::SetKey("s", false);

  // The A key is still held down here. The zero movement therefore comes from the open keyboard
  // and not from released keys.
  auto* keyboard = GameObject::Create("KeyboardManager")->AddComponent<KeyboardManager>();
  keyboard->InitInternal();
  keyboard->SetIsOpen(true);
  EXPECT_EQ(ThirdPersonController::ThirdPersonInputModule::GetKeyboardMovement(), Vector3(0, 0, 0));
  Input::BeginTouch(0, {200, 200});
  Frame();
  joystick_->OnJoystickTouched();
  // 108 of 216 pixels give 0.5 forwards. The missing -x part shows that A is left out of the sum
  // while touch still counts.
  Input::MoveTouch(0, {200, 308});
  Frame();
  // The touch joystick still steers.
  ExpectVector(joystick_->LastSteering(), {0, 0, 0.5f});
  Input::SetKey("a", false);
  Input::EndTouch(0);
  Frame();
  keyboard->SetIsOpen(false);
  keyboard->DeinitInternal();
}

// Four pulls in a row test power and cooldown separately: too weak, too early, valid, and too
// early again. The order matters, since each release depends on the cooldown that an earlier one
// started.
TEST_F(ThirdPersonControlsTest, AFullPullFiresOnceAndTheCooldownStartsBeforeThePowerTest) {
  Build(false);
  RecordShots();
  manager_->EnablePaintseedLaunching();
  auto* launcher = GameObject::Create("launcher")->AddComponent<InteractiveAccessoryLauncher>();
  paintseeds_->paintseedLauncher = launcher;

  // A pull of 0.03 is 0.03 / 0.3 = 0.1 of the full distance, under the launch limit of 0.2.
  PullAndRelease(0.03f);  // a tenth of the pull: below minSpeedToLaunch
  EXPECT_TRUE(Shots().empty());
  EXPECT_FLOAT_EQ(paintseeds_->FireCooldownTime(), 1) << "a weak release still costs the cooldown";
  EXPECT_EQ(hint_->seen, 1) << "the firing hint counts as seen";

  // The pull is cut off at 0.3, so the speed reaches its maximum of 10 and not more. Aiming still
  // works during the cooldown; only the shot is withheld.
  PullAndRelease(0.6f);  // twice the full pull, within the cooldown
  EXPECT_TRUE(Shots().empty());
  EXPECT_NEAR(paintseeds_->CurrentSpeed(), 10, 1e-4) << "the pull stops at full";

  // Sixty frames let the one second of cooldown run out before the next release.
  Frame(60);
  PullAndRelease(0.3f);
  ASSERT_EQ(Shots().size(), 1u);
  // The shot starts at the avatar's (1, 0, 2) plus the launch offset (0.5, 1, 0.2).
  ExpectVector(Shots()[0].firePosition, {1.5f, 1, 2.2f});
  EXPECT_NEAR(Shots()[0].fireVelocity.magnitude(), 10, 1e-3);
  // A speed of 10 at 30 degrees has a vertical part of 10 × sin 30 = 5.
  EXPECT_NEAR(Shots()[0].fireVelocity.y, 5, 1e-3) << "30 degrees up";
  EXPECT_EQ(launcher->launchAnimations, 1);
  EXPECT_EQ(paintseeds_->dimDuringFireCooldown.size(), 0u);

  PullAndRelease(0.3f);
  EXPECT_EQ(Shots().size(), 1u) << "a second release within the cooldown";
}

// The pull is at its full 324 pixels when firing is switched off, so the missing shot cannot be
// put down to a lack of power.
TEST_F(ThirdPersonControlsTest, SwitchingFiringOffWhileAimingCancelsTheShot) {
  Build(false);
  RecordShots();
  manager_->EnablePaintseedLaunching();
  Input::SetMousePosition({1720, 200});
  Input::SetMouseButton(0, true);
  Frame();
  paintseeds_->OnFireButtonPressed();
  Input::MoveMouse({0, -324});
  Frame();
  manager_->DisablePaintseedLaunching();
  EXPECT_FALSE(paintseeds_->PaintseedsEnabled());
  EXPECT_FALSE(input_->usingFireButton);
  // The button is still held after the switch-off. Ignoring it until release keeps the same press
  // from being taken for a camera drag.
  EXPECT_TRUE(input_->ignoreTouch) << "until the button comes up";
  Input::SetMouseButton(0, false);
  Frame();
  EXPECT_TRUE(Shots().empty());
  EXPECT_FALSE(input_->ignoreTouch);
}

// The wall is centred at z = 6.5 and 1 thick, so the arc meets its face at z = 6. It is 20 units
// wide and high, which leaves the arc no way around.
TEST_F(ThirdPersonControlsTest, AWallInTheArcHoldsTheHitMarker) {
  Build(false);
  manager_->EnablePaintseedLaunching();
  GameObject* wall = GameObject::Create("wall");
  wall->transform()->SetPosition({1, 0, 6.5f});
  wall->AddComponent<Engine::BoxCollider>()->SetSize({20, 20, 1});
  // Lets physics take in the wall before the aim line is traced.
  net_.t().Frames(1);
  Input::SetMousePosition({1720, 200});
  Input::SetMouseButton(0, true);
  Frame();
  paintseeds_->OnFireButtonPressed();
  // A full pull launches from z = 2.2 at 10 × cos 30 = 8.66 units per second forwards. The 3.8
  // units to the wall take about 0.44 s, which falls between two aim points 0.1 s apart, so the
  // marker has to come from the contact and not from a point of the line.
  Input::MoveMouse({0, -324});
  Frame();
  EXPECT_NEAR(hit_->position().z, 6, 1e-3) << "on the wall's face";
  EXPECT_GT(hit_->position().y, 1) << "met on the way up";
  Input::SetMouseButton(0, false);
  Frame();
}

// The projectile on its own runtime: one fixed step of 0.02 s per frame.
TEST(PaintseedCannonballTest, OwnGravityLifetimeBurstAndRemoval) {
  // Runs the whole flight twice, once for each state of the engaged flag. A new runtime per pass
  // keeps objects and clock apart.
  for (const bool engaged : {false, true}) {
    SCOPED_TRACE(engaged ? "engaged" : "watching");
    Engine::RuntimeOptions options;
    options.fixedDeltaTime = 0.02f;
    TestRuntime t(0.02, options);
    PhantomWaveController::SetLocalPlayerEngagedStandIn(engaged);
    GameObject* go = GameObject::Create("ball");
    auto* body = go->AddComponent<Engine::Rigidbody>();
    // Engine gravity is off, so the fall measured below comes from the 9.81 handed to Fire and is
    // not counted twice.
    body->SetUseGravity(false);
    auto* collider = go->AddComponent<Engine::SphereCollider>();
    auto* ball = go->AddComponent<PaintseedCannonball>();
    GameObject* seed = GameObject::Create("seed");
    seed->transform()->SetParent(go->transform(), false);
    ball->paintSeed = seed->AddComponent<PaintSeed>();
    GameObject* fx = GameObject::Create("fx");
    // Starts hidden, so that finding it active later proves the burst switched it on.
    fx->SetActive(false);
    ball->explosionFx = fx;
    ball->myRigidbody = body;
    ball->_collider = collider;
    ball->lifetime = 0.5f;
    auto* sound = GameObject::Create("burst")->AddComponent<CoreAudioSource>();
    std::vector<std::string> sounds;
    // The watcher records sound calls into a local vector held by reference. It is cleared further
    // down, before that vector goes out of scope.
    CoreAudioManager::playWatcher = [&](const std::string& call) { sounds.push_back(call); };
    ball->explosionSfx = sound;
    ball->Fire({0, 5, 0}, 9.81f, Engine::Color{1, 0, 0, 1}, PhantomWaveController::CannonColor::Red, true);
    EXPECT_EQ(ball->CannonColor(), PhantomWaveController::CannonColor::Red);
    ASSERT_EQ(ball->paintSeed->colors.size(), 1u);
    // Each fixed step takes 9.81 × 0.02 off the vertical speed.
    t.Frames(2);
    const float before = body->velocity().y;
    EXPECT_LT(before, 5);
    t.Frames(1);
    EXPECT_NEAR(before - body->velocity().y, 0.1962f, 1e-4);
    // Measured from the same start value, two steps add up to 2 × 0.1962 = 0.3924.
    t.Frames(1);
    EXPECT_NEAR(before - body->velocity().y, 0.3924f, 1e-4);
    // Brings the total to 29 frames, or 0.58 s, which is past the lifetime of 0.5 s.
    t.Frames(25);
    EXPECT_FALSE(ball->Flying()) << "burst after its lifetime";
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_FALSE(seed->activeSelf());
    EXPECT_EQ(sounds, engaged ? std::vector<std::string>{"PlaySound burst"} : std::vector<std::string>{})
        << "the burst sound only while the local player is engaged";
    CoreAudioManager::playWatcher = nullptr;
    // This reference turns false once the object is destroyed, so it can be tested after the
    // removal, where the raw pointer could not.
    const Engine::Ref<GameObject> alive = go;
    // The burst comes about 0.5 s into the flight. After 95 more frames the clock is near 2.48 s,
    // just under 2 s after the burst, so the object is still there; 20 further frames add 0.4 s
    // and pass the 2.1 s mark.
    t.Frames(95);
    EXPECT_TRUE(alive) << "kept until 2.1 s after the burst";
    t.Frames(20);
    EXPECT_FALSE(alive);
    // The flag is static and outlives the runtime, so it is put back for the tests that follow.
    PhantomWaveController::SetLocalPlayerEngagedStandIn(false);
  }
}

// One colour is handed in and each particle system gets its own variant. The burst keeps the value
// of 1.5, while smoke and flash are derived through hue, saturation and value.
TEST(PaintseedCannonballTest, ParticleColoursStepDownInValueWithoutClamping) {
  TestRuntime t;
  GameObject* go = GameObject::Create("ball");
  auto* ball = go->AddComponent<PaintseedCannonball>();
  ball->burstParticle = GameObject::Create("burst")->AddComponent<Engine::ParticleSystem>();
  ball->smokeParticle = GameObject::Create("smoke")->AddComponent<Engine::ParticleSystem>();
  ball->flashParticle = GameObject::Create("flash")->AddComponent<Engine::ParticleSystem>();
  // Hue 0, saturation 0.8, value 1.5: brighter than the displayable range.
  ball->SetParticleColors({1.5f, 0.3f, 0.3f, 1});
  const Engine::Color burst = CoreParticleSystemExtensions::GetStartColor(ball->burstParticle.get());
  EXPECT_NEAR(burst.r, 1.5f, 1e-5);
  const Engine::Color smoke = CoreParticleSystemExtensions::GetStartColor(ball->smokeParticle.get());
  EXPECT_NEAR(smoke.r, 1.41f, 1e-5) << "value 1.5 - 0.09, not clamped to 1";
  // Saturation stays at 0.8, so green is 1.41 × (1 - 0.8) = 0.282. A value clamped to 1 would give
  // 0.2 instead.
  EXPECT_NEAR(smoke.g, 0.282f, 1e-5);
  EXPECT_EQ(smoke.a, 1);
  const Engine::Color flash = CoreParticleSystemExtensions::GetStartColor(ball->flashParticle.get());
  EXPECT_NEAR(flash.r, 0.86f, 1e-5) << "saturation 0.5, value 0.86";
  // Halved saturation gives green 0.86 × (1 - 0.5) = 0.43. The flash is also the half-transparent
  // one, with an alpha of 0.5 against 1 for the smoke.
  EXPECT_NEAR(flash.g, 0.43f, 1e-5);
  EXPECT_EQ(flash.a, 0.5f);
}

}  // namespace
