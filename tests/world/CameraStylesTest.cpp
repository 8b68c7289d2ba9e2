// The camera styles and small camera behaviours: the classic style's switches under its calendar
// and its scaled frame, the shake volumes (bodies entering and leaving, social actions), the
// face camera's snap, the blur list's set-up, the fog switch around a render, the photo hook and
// the blur added once the player camera exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/CalendarDef.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/RenderTexture.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "util/scene/ObjectShaker.h"
#include "ui/journey/UI_Window_SkarnCam.h"
#include "world/PlayerCamera.h"
#include "world/camera/CameraShake.h"
#include "world/camera/CameraStyles.h"
#include "world/camera/CommandBufferBlur.h"

namespace {

using Engine::GameObject;

class CameraStylesTest : public ::testing::Test {
 protected:
  // The kill switches are static, so a switch set in one test would otherwise carry over into the
  // next.
  void SetUp() override { ClassicCameraStyle::ResetStatics(); }
  void TearDown() override {
    ClassicCameraStyle::ResetStatics();
    // Some tests point the instance at an avatar that does not outlive the test, so the pointer is
    // cleared here for the others.
    Avatar_Local::SetInstance(nullptr);
  }
  // Calendar "93165", on (every day) or off (a range long past).
  void ClassicCalendar(bool on) {
    // Tests may call this more than once, as the switch table does for its rows. The earlier chart
    // is destroyed at once, without waiting for a frame, before the new one takes over as the
    // instance.
    if (calendars_) Engine::Object::DestroyImmediate(calendars_->gameObject());
    calendars_ = GameObject::Create("calendars")->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    auto calendar = std::make_shared<CalendarDef>();
    calendar->defID = "93165";
    calendar->dateType = on ? CalendarDefEDate::EVERYDAY : CalendarDefEDate::RANGE;
    // Set in both cases, but it matters only for the RANGE type.
    calendar->SetRange(1, 2);
    calendars_->CacheDef(calendar);
  }
  // Fires the two render events by hand in the order of a real render; nothing is drawn.
  // Components that change something before a render and restore it afterwards can thus be checked
  // without a graphics device.
  static void Render(Engine::Camera& camera) {
    Engine::Camera::onPreRender()(camera);
    Engine::Camera::onPostRender()(camera);
  }
  TestRuntime t_;
  CalendarChartData* calendars_ = nullptr;
};

TEST_F(CameraStylesTest, ClassicSwitchesFollowTheCalendarAndTheKillSwitches) {
  struct Case {
    const char* name;
    // The first flag is the calendar, the other four are the kill switches; the line below holds
    // the three expected answers.
    bool calendar, global, ortho, pixel, animation;
    bool doOrtho, doPixel, doAnimation;
  };
  // An effect is on when the calendar is on, the global switch is off and the effect's own switch
  // is off. With the calendar off, the kill switches make no difference.
  const Case cases[] = {
      {"calendar off, no kill switch", false, false, false, false, false, false, false, false},
      {"calendar off, kill switches set", false, false, true, true, true, false, false, false},
      {"calendar on", true, false, false, false, false, true, true, true},
      {"calendar on, ortho killed", true, false, true, false, false, false, true, true},
      {"calendar on, pixel and animation killed", true, false, false, true, true, true, false, false},
      {"calendar on, global kill switch", true, true, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClassicCalendar(c.calendar);
    ClassicCameraStyle::GlobalKillSwitch = c.global;
    ClassicCameraStyle::orthoKillSwitch = c.ortho;
    ClassicCameraStyle::pixelKillSwitch = c.pixel;
    ClassicCameraStyle::animationKillSwitch = c.animation;
    // Reports the calendar alone: in the last row it stays true although the global kill switch
    // turns off all three effects.
    EXPECT_EQ(ClassicCameraStyle::AprilFoolsCalendarActive(), c.calendar);
    EXPECT_EQ(ClassicCameraStyle::DoOrthoEffect(), c.doOrtho);
    EXPECT_EQ(ClassicCameraStyle::DoPixelEffect(), c.doPixel);
    EXPECT_EQ(ClassicCameraStyle::DoAnimationEffect(), c.doAnimation);
  }
}

TEST_F(CameraStylesTest, ToggleAllTwiceRestoresAndTheOrthographicChangeWaitsForTheNextFrame) {
  ClassicCalendar(true);
  GameObject* go = GameObject::Create("Camera");
  auto* camera = go->AddComponent<Engine::Camera>();
  go->AddComponent<ClassicCameraStyle>();
  // The style changes the camera during a frame, so one has to pass before the projection can be
  // read.
  t_.Frames(1);
  EXPECT_TRUE(camera->orthographic);

  // After the reset in SetUp all three switches are off, so the first call sets them all and the
  // second clears them all.
  ClassicCameraStyle::ToggleAll();
  EXPECT_TRUE(ClassicCameraStyle::orthoKillSwitch);
  EXPECT_TRUE(ClassicCameraStyle::pixelKillSwitch);
  EXPECT_TRUE(ClassicCameraStyle::animationKillSwitch);
  EXPECT_TRUE(camera->orthographic) << "changes only in the next frame";
  t_.Frames(1);
  EXPECT_FALSE(camera->orthographic);
  // The style clears the dirty mark once it has applied the change; until then the mark tells it
  // that work is waiting.
  EXPECT_FALSE(ClassicCameraStyle::EffectDirty());

  ClassicCameraStyle::ToggleAll();
  EXPECT_FALSE(ClassicCameraStyle::orthoKillSwitch);
  EXPECT_FALSE(ClassicCameraStyle::pixelKillSwitch);
  EXPECT_FALSE(ClassicCameraStyle::animationKillSwitch);
  t_.Frames(1);
  EXPECT_TRUE(camera->orthographic);
}

TEST_F(CameraStylesTest, ThePixelLookDrawsAScaledFrameAndHidesTheBackground) {
  // Must come before the background is added, since the component looks at the pixel effect as it
  // comes up and hides its object at once.
  ClassicCalendar(true);
  GameObject* background = GameObject::Create("Background");
  background->AddComponent<CameraBackground>();
  EXPECT_FALSE(background->activeSelf()) << "hidden while the pixel look holds";
  // Shown again by hand, so that the last check proves the style itself hides the background and
  // not just the component's own start.
  background->SetActive(true);
  GameObject* second = GameObject::Create("Second background");
  const Engine::Ref<GameObject> secondRef(second);
  second->AddComponent<CameraBackground>();
  // The second background's destruction is checked through its Ref after a frame, when it has
  // taken effect.
  t_.Frames(1);
  EXPECT_FALSE(secondRef) << "a second background destroys itself";

  GameObject* go = GameObject::Create("Camera");
  auto* camera = go->AddComponent<Engine::Camera>();
  camera->rect = {0.1f, 0.2f, 0.8f, 0.6f};
  auto* target = Engine::RenderTexture::GetTemporary(64, 32);
  camera->SetTargetTexture(target);
  go->AddComponent<ClassicCameraStyle>();
  t_.Frames(1);
  Engine::Rect during{};
  // Added after the style, so it sees the rect as the style has left it for the render. It holds a
  // reference to a local and must be removed before that local goes out of scope.
  auto probe = Engine::Camera::onPreRender().Add([&](Engine::Camera& c) { during = c.rect; });
  Render(*camera);
  Engine::Camera::onPreRender().Remove(probe);
  EXPECT_FLOAT_EQ(during.x, 0.1f);
  EXPECT_FLOAT_EQ(during.y, 0.2f);
  // The width and height are scaled by 0.75, 0.8 to 0.6 and 0.6 to 0.45, while the corner stays
  // where it was.
  EXPECT_FLOAT_EQ(during.width, 0.6f);
  EXPECT_FLOAT_EQ(during.height, 0.45f);
  EXPECT_FLOAT_EQ(camera->rect.width, 0.8f) << "restored after the render";
  EXPECT_EQ(target->filterMode, Engine::FilterMode::Point);
  EXPECT_FALSE(background->activeSelf());
  // The texture was borrowed with GetTemporary and has to be given back.
  Engine::RenderTexture::ReleaseTemporary(target);
}

// A shake volume and bodies that enter it (through a collider on the body's object).
class CameraShakeVolumeTest : public CameraStylesTest {
 protected:
  void SetUp() override {
    // The base set-up resets the statics first; hiding it without this call would lose that.
    CameraStylesTest::SetUp();
    camera_ = GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>();
    shake_ = GameObject::Create("Volume")->AddComponent<CameraShake>();
  }
  // The ActorMesh is what makes an object count as an actor's body for the volume; without it, the
  // collider is just scenery. The collider is returned because the trigger calls take one.
  Engine::Collider* Body(const std::string& name, bool withMesh = true) {
    GameObject* go = GameObject::Create(name);
    if (withMesh) go->AddComponent<ActorMesh>();
    return go->AddComponent<Engine::BoxCollider>();
  }
  Engine::Collider* LocalBody() {
    Engine::Collider* body = Body("(Avatar_Local) Me");
    auto* local = body->gameObject()->AddComponent<Avatar_Local>();
    // The volume can recognise the local player only if the instance is set before the body
    // enters.
    Avatar_Local::SetInstance(local);
    return body;
  }
  PlayerCamera* camera_ = nullptr;
  CameraShake* shake_ = nullptr;
};

TEST_F(CameraShakeVolumeTest, BodiesEnteringAndLeavingQueueShakesAndTheLocalPlayerLeavingEndsThem) {
  shake_->triggerOnColliderEnter = true;
  shake_->intensity = 0.5f;
  shake_->OnTriggerEnter(Body("Rock", false));
  EXPECT_TRUE(camera_->Shakes().empty()) << "no actor body: ignored";
  EXPECT_EQ(shake_->actorsInside(), 0u);

  Engine::Collider* other = Body("(Avatar_Network) Zed");
  // An actor body entering queues one shake on the player camera with the volume's intensity. The
  // next body adds a second, whoever it belongs to.
  shake_->OnTriggerEnter(other);
  ASSERT_EQ(camera_->Shakes().size(), 1u);
  EXPECT_FLOAT_EQ(camera_->Shakes()[0].shakeIntensity, 0.5f);
  EXPECT_FALSE(shake_->localPlayerIsAvailable());
  Engine::Collider* me = LocalBody();
  shake_->OnTriggerEnter(me);
  EXPECT_TRUE(shake_->localPlayerIsAvailable());
  EXPECT_EQ(shake_->actorsInside(), 2u);
  shake_->OnTriggerExit(other);
  EXPECT_EQ(camera_->Shakes().size(), 2u) << "another body leaving keeps the shakes";
  // Of the two shakes queued by the two entries one is taken away, so one is left. The other
  // body's exit before this changed the body count but not the shakes.
  shake_->OnTriggerExit(me);
  EXPECT_EQ(camera_->Shakes().size(), 1u) << "the local player leaving takes one of the volume's shakes away";
  EXPECT_FALSE(shake_->localPlayerIsAvailable());
}

TEST_F(CameraShakeVolumeTest, TwoDancersQueueOneSocialShakeAndOneStoppingRemovesIt) {
  auto* actions = GameObject::Create("actions")->AddComponent<AvatarActionChartData>();
  actions->SetInstance();
  // The chart links the social Dance to the animation name Action_Dance, which is what the volume
  // compares with the bodies' current animations.
  auto dance = std::make_shared<AvatarActionDef>();
  dance->defID = "Dance";
  dance->animationName = "Action_Dance";
  actions->CacheDef(dance);
  shake_->triggerOnSocial = true;
  // One accepted social, left at its default, and the number of bodies inside that must perform it
  // at the same time, here 2.
  shake_->socialRequirement = {{CameraShake::Socials{}}, 2};
  Engine::Collider* me = LocalBody();
  Engine::Collider* zed = Body("(Avatar_Network) Zed");
  shake_->OnTriggerEnter(me);
  shake_->OnTriggerEnter(zed);
  ActorMesh* myBody = me->gameObject()->GetComponent<ActorMesh>();
  ActorMesh* zedBody = zed->gameObject()->GetComponent<ActorMesh>();
  // Written in lower case while the chart and the other body use capitals: the shake still starts
  // later, so the names are compared without regard to case.
  myBody->SetCurrentAnimationName("action_dance");
  t_.Frames(2);
  EXPECT_TRUE(camera_->Shakes().empty()) << "one dancer of two";
  zedBody->SetCurrentAnimationName("Action_Dance");
  // More than one frame, so that a volume queuing a new shake in each frame would end with three
  // and not one.
  t_.Frames(3);
  EXPECT_EQ(camera_->Shakes().size(), 1u) << "queued once, not every frame";
  EXPECT_TRUE(shake_->playingSocialShake());
  // Any animation that is not the required social will do. It leaves one dancer of two, and the
  // shake is gone within a single frame.
  zedBody->SetCurrentAnimationName("World_Idle01");
  t_.Frames(1);
  EXPECT_TRUE(camera_->Shakes().empty());
  EXPECT_FALSE(shake_->playingSocialShake());
}

TEST_F(CameraStylesTest, FaceCamRendersTheLocalAvatarAwayFromTheRoomAndPutsItBack) {
  GameObject* face = GameObject::Create("FaceCam");
  face->AddComponent<Engine::Camera>();
  // An offset with different numbers on each axis, so that the check after the snap can tell a
  // kept local position from a reset one.
  face->transform()->SetLocalPosition({0, 1, 2});
  auto* faceCam = face->AddComponent<FaceCam>();
  EXPECT_FALSE(face->activeSelf());
  EXPECT_EQ(FaceCam::Instance(), faceCam);
  FaceCam::Snap();
  // Without a local avatar the snap gives up before it counts.
  EXPECT_EQ(faceCam->snaps, 0) << "no local avatar";

  GameObject* avatar = GameObject::Create("(Avatar_Local) Me");
  Avatar_Local::SetInstance(avatar->AddComponent<Avatar_Local>());
  // Away from the origin, so that an avatar left at zero after the snap would fail the last check.
  avatar->transform()->SetLocalPosition({3, 0, 4});
  FaceCam::Snap();
  EXPECT_EQ(faceCam->snaps, 1);
  // The face camera becomes a child of the avatar and keeps its local offset, so it sits in the
  // same place relative to whichever avatar it is attached to.
  EXPECT_EQ(face->transform()->parent(), avatar->transform());
  const Engine::Vector3 local = face->transform()->localPosition();
  EXPECT_EQ(local, (Engine::Vector3{0, 1, 2}));
  EXPECT_EQ(avatar->transform()->localPosition(), (Engine::Vector3{3, 0, 4}));
}

TEST_F(CameraStylesTest, FogIsOffOnlyWhileTheCameraRenders) {
  GameObject* go = GameObject::Create("Camera");
  auto* camera = go->AddComponent<Engine::Camera>();
  go->AddComponent<DisableFogForCamera>();
  // The render events are shared by all cameras, so the component has to check which one is
  // rendering. This second camera, without the component, proves that it does.
  GameObject* otherObject = GameObject::Create("Other");
  auto* other = otherObject->AddComponent<Engine::Camera>();
  Engine::RenderSettings::SetFog(true);
  // Starts true, so a false after the render can only have come from the probe.
  bool fogDuring = true;
  auto probe = Engine::Camera::onPreRender().Add([&](Engine::Camera&) { fogDuring = Engine::RenderSettings::fog(); });
  Render(*camera);
  EXPECT_FALSE(fogDuring);
  EXPECT_TRUE(Engine::RenderSettings::fog());
  Render(*other);
  EXPECT_TRUE(fogDuring);
  Engine::Camera::onPreRender().Remove(probe);
}

TEST_F(CameraStylesTest, TheBlurListNeedsItsShaderAndIsRecordedAgainForANewScreenSize) {
  // Set before the blur records its steps, because the texture sizes in them come from the screen
  // size.
  Engine::Screen::SetSize(1080, 1920);
  GameObject* go = GameObject::Create("Camera");
  auto* camera = go->AddComponent<Engine::Camera>();
  auto* blur = go->AddComponent<CommandBufferBlur>();
  EXPECT_FALSE(blur->Initialized());
  EXPECT_EQ(t_.log().Count("Unable to find required shader \"Hidden/SeparableGlassBlur\""), 1u);

  // Taking the front of an empty list is undefined, so this check is fatal. Any built-in shader
  // serves, as the test reads the recorded steps and not a picture.
  ASSERT_FALSE(Engine::Shader::BuiltInNames().empty());
  blur->_Shader = Engine::Shader::Find(Engine::Shader::BuiltInNames().front());
  // The attempt made when the component was added failed for lack of a shader, so it is run again
  // now that one is set.
  blur->Initialize();
  ASSERT_TRUE(blur->Initialized());
  EXPECT_EQ(blur->Commands()->name, "Blur screen");
  const auto& steps = blur->Commands()->steps;
  // Four passes of 11 steps each. Index 33 is therefore the first step of the fourth pass, whose
  // textures are an eighth of the screen: 1080 / 8 = 135 and 1920 / 8 = 240.
  ASSERT_EQ(steps.size(), 44u);
  EXPECT_EQ(steps[2], "GetTemporaryRT _Grab0_Temp1 1080x1920");
  EXPECT_EQ(steps[33 + 2], "GetTemporaryRT _Grab3_Temp1 135x240");
  EXPECT_EQ(steps[33 + 10], "SetGlobalTexture _GrabBlurTexture_3 _Grab3_Temp1");
  // The address is kept to show that a render at an unchanged size does not record a new list.
  const CommandBufferBlur::CommandList* first = blur->Commands();
  Render(*camera);
  EXPECT_EQ(blur->Commands(), first) << "same screen: kept";
  Engine::Screen::SetSize(720, 1280);
  Render(*camera);
  ASSERT_TRUE(blur->Initialized());
  // Asks for the list again, because the reference taken earlier belongs to the list recorded for
  // the old size.
  EXPECT_EQ(blur->Commands()->steps[2], "GetTemporaryRT _Grab0_Temp1 720x1280");
  go->SetActive(false);
  EXPECT_FALSE(blur->Initialized());
}

TEST_F(CameraStylesTest, ThePhotoCameraHandsItsRenderToTheOpenPhotoWindow) {
  GameObject* go = GameObject::Create("SkarnCam");
  auto* camera = go->AddComponent<Engine::Camera>();
  go->AddComponent<SkarnCamCamera>();
  Render(*camera);  // no window open: nothing
  UI_Window_SkarnCam window;
  // The window lives on the stack while the instance is static, so the pointer is cleared right
  // after the render, before the window goes out of scope.
  UI_Window_SkarnCam::SetInstance(&window);
  Render(*camera);
  UI_Window_SkarnCam::SetInstance(nullptr);
  // Just one: the render made before the window was open is not handed over later.
  EXPECT_EQ(window.postRenders, 1);
}

TEST_F(CameraStylesTest, TheBlurIsAddedToThePlayerCameraOnceItExists) {
  auto* adder = GameObject::Create("Adder")->AddComponent<AddComponentToPlayerCamera>();
  // Starts the wait for a player camera. With none in the scene the frames pass and nothing is
  // added.
  adder->MStart();
  t_.Frames(3);
  EXPECT_FALSE(adder->blurAdded);
  GameObject* rig = GameObject::Create("PlayerCamera");
  rig->AddComponent<PlayerCamera>();
  // No second MStart is needed: the wait that is already running finds the new camera.
  t_.Frames(2);
  EXPECT_TRUE(adder->blurAdded);
  EXPECT_NE(rig->GetComponent<CommandBufferBlur>(), nullptr);
  EXPECT_NE(rig->GetComponent<ClassicCameraStyle>(), nullptr) << "the player camera adds the classic style";
}

TEST_F(CameraStylesTest, TheInterfaceCameraFollowsTheClassicFieldOfViewAndSwitchesBothCameras) {
  GameObject* go = GameObject::Create("Camera3D");
  auto* own = go->AddComponent<Engine::Camera>();
  auto* ui = go->AddComponent<Camera3D>();
  // The life-cycle methods are called by hand, here the one that sets the instance and looks up
  // the camera on the same object.
  ui->MAwake();
  EXPECT_EQ(Camera3D::instance(), ui);
  EXPECT_EQ(ui->cachedCamera(), own);
  GameObject* kitObject = GameObject::Create("EventCamera");
  auto* kit = kitObject->AddComponent<Engine::Camera>();
  // Neither of the two values expected below, so both checks prove that the field of view was
  // written.
  kit->fieldOfView = 40;
  ui->cameraScript = kit;
  ClassicCalendar(true);
  // With the orthographic effect on, the update narrows the view to 15; once the effect is
  // switched off, the next update sets 60 and not the 40 it started with.
  ui->MUpdate();
  EXPECT_FLOAT_EQ(kit->fieldOfView, 15);
  ClassicCameraStyle::ToggleOrthoEffect();  // off again, and dirty until a style clears it
  ui->MUpdate();
  EXPECT_FLOAT_EQ(kit->fieldOfView, 60);
  // Switching the component off must reach its own camera and the one held in cameraScript, which
  // sits on another object.
  ui->SetEnabled(false);
  EXPECT_FALSE(own->enabled());
  EXPECT_FALSE(kit->enabled());
  ui->MOnDestroy();
  EXPECT_EQ(Camera3D::instance(), nullptr);
}

TEST_F(CameraStylesTest, EnablingAShakeObjectShakesThePlayerCameraOrItsOwnTarget) {
  auto* camera = GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>();
  GameObject* target = GameObject::Create("Target");
  GameObject* first = GameObject::Create("Shake on the player camera");
  // The shake starts on activation, so the object is kept inactive until its fields are set.
  first->SetActive(false);
  auto* onCamera = first->AddComponent<OnActivateCameraShake>();
  onCamera->usePlayerCamera = true;
  onCamera->shakeTime = 0.5f;
  GameObject* second = GameObject::Create("Shake on a target");
  second->SetActive(false);
  // usePlayerCamera is left at its default, so the shake goes to the object named here.
  second->AddComponent<OnActivateCameraShake>()->cameraObj = target;
  EXPECT_EQ(camera->gameObject()->GetComponent<ObjectShaker>(), nullptr);
  first->SetActive(true);
  EXPECT_NE(camera->gameObject()->GetComponent<ObjectShaker>(), nullptr);
  // Checked between the two activations, to show that the first shake went to the player camera
  // alone.
  EXPECT_EQ(target->GetComponent<ObjectShaker>(), nullptr);
  second->SetActive(true);
  EXPECT_NE(target->GetComponent<ObjectShaker>(), nullptr);
}

}  // namespace
