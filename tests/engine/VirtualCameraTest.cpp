#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/CameraImpulse.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
void ExpectAt(Vector3 actual, Vector3 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// A camera with a brain, and virtual cameras that hold their own transform's pose.
struct Rig {
  Camera* camera;
  CameraBrain* brain;
  Rig() {
    GameObject* go = GameObject::Create("Main Camera");
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
  }
  static VirtualCamera* Fixed(const char* name, int priority, Vector3 position, float fov = 60) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    VirtualCamera* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->body = BodyMode::None;
    v->aim = AimMode::None;
    v->lens.fieldOfView = fov;
    return v;
  }
  Vector3 at() const { return camera->transform()->position(); }
};
}  // namespace

TEST(CameraBrainTest, HighestPriorityIsLiveAndDisablingBlendsOnGameTime) {
  TestRuntime t(0.02);
  Rig rig;
  VirtualCamera* low = Rig::Fixed("low", 10, {0, 0, 0}, 40);
  VirtualCamera* high = Rig::Fixed("high", 20, {10, 0, 0}, 80);
  t.Frames(1);
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), high);
  ExpectAt(rig.at(), {10, 0, 0});
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 80);

  high->SetEnabled(false);  // default blend: ease-in-out over 2 s
  t.Frames(1);              // the switch frame: time 0 of the blend
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), low);
  EXPECT_TRUE(rig.brain->IsBlending());
  ExpectAt(rig.at(), {10, 0, 0});
  t.Frames(50);  // 1 s of game time
  ExpectAt(rig.at(), {5, 0, 0});
  EXPECT_NEAR(rig.camera->fieldOfView, 60.0f, 1e-3f);
  t.Frames(50);  // 2 s
  EXPECT_FALSE(rig.brain->IsBlending());
  ExpectAt(rig.at(), {0, 0, 0}, 1e-6f);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 40);

  // Game time, not real time: at time scale 0 the blend waits.
  high->SetEnabled(true);
  t.Frames(1);
  Time::SetTimeScale(0);
  t.Frames(30);
  ExpectAt(rig.at(), {0, 0, 0}, 1e-6f);
  Time::SetTimeScale(1);
}

TEST(CameraBrainTest, CutsPairBlendsTiesAndASwitchedOffBrain) {
  TestRuntime t(0.02);
  Rig rig;
  VirtualCamera* a = Rig::Fixed("a", 10, {0, 0, 0});
  VirtualCamera* b = Rig::Fixed("b", 10, {4, 0, 0});
  t.Frames(1);
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), b);  // equal priorities: the last enabled
  a->SetEnabled(false);
  a->SetEnabled(true);
  rig.brain->defaultBlend = BlendDefinition(BlendStyle::Cut, 0);
  t.Frames(1);
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), a);  // re-enabled: now the last
  ExpectAt(rig.at(), {0, 0, 0}, 1e-6f);            // a cut switches in the same frame

  rig.brain->customBlends.push_back({"a", "b", BlendDefinition(BlendStyle::Linear, 1)});
  rig.brain->defaultBlend = BlendDefinition(BlendStyle::EaseInOut, 2);
  b->priority = 30;
  t.Frames(1 + 25);  // linear over 1 s: half after 0.5 s
  ExpectAt(rig.at(), {2, 0, 0});

  rig.brain->SetEnabled(false);
  const Vector3 before = rig.at();
  b->transform()->SetPosition({100, 0, 0});
  t.Frames(5);
  ExpectAt(rig.at(), before, 1e-6f);  // a brain off leaves the pose
  rig.brain->SetEnabled(true);
  t.Frames(1);
  ExpectAt(rig.at(), {100, 0, 0}, 1e-5f);  // back on: its first frame cuts
}

TEST(CameraBrainTest, BlendStyleWeights) {
  struct Case {
    BlendStyle style;
    float u, weight;
  };
  const Case cases[] = {
      {BlendStyle::Cut, 0.1f, 1},          {BlendStyle::Linear, 0.25f, 0.25f},  {BlendStyle::EaseInOut, 0.5f, 0.5f},
      {BlendStyle::EaseInOut, 0.25f, 0.15625f}, {BlendStyle::EaseIn, 0.5f, 0.375f}, {BlendStyle::EaseOut, 0.5f, 0.625f},
      {BlendStyle::HardIn, 0.5f, 0.25f},   {BlendStyle::HardOut, 0.5f, 0.75f},  {BlendStyle::EaseIn, 1.5f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    EXPECT_FLOAT_EQ(BlendDefinition(c.style, 1).Weight(c.u), c.weight);
  }
  BlendDefinition custom(BlendStyle::Custom, 1);
  custom.customCurve = AnimationCurve::Linear(0, 0, 1, 0.5f);
  EXPECT_FLOAT_EQ(custom.Weight(1), 0.5f);
}

TEST(VirtualCameraTest, BodyFollowsWithDampingAndAimLooksAtTheTarget) {
  TestRuntime t(0.02);
  Rig rig;
  Transform* target = GameObject::Create("target")->transform();
  VirtualCamera* v = GameObject::Create("follow")->AddComponent<VirtualCamera>();
  v->follow = target;
  v->lookAt = target;
  v->followOffset = {0, 2, -10};
  v->bodyDamping = {1, 1, 1};
  t.Frames(1);
  ExpectAt(rig.at(), {0, 2, -10});  // the first update places without damping
  ExpectAt(rig.camera->transform()->forward(), Vector3{0, -2, 10}.normalized());
  target->SetPosition({10, 0, 0});
  t.Frames(1);
  const float x = rig.at().x;
  EXPECT_GT(x, 0.0f);
  EXPECT_LT(x, 1.0f);  // damped: 1 s for 99 %
  t.Frames(50);
  EXPECT_NEAR(rig.at().x, 9.9f, 0.01f);  // 1 s later: 99 % of the way
  ExpectAt(v->transform()->position(), rig.at(), 1e-5f);  // the virtual camera's transform follows too
  v->binding = BindingMode::LockToTarget;
  v->bodyDamping = {0, 0, 0};
  target->SetRotation(Quaternion::Euler(0, 90, 0));
  t.Frames(1);
  ExpectAt(rig.at(), {0, 2, 0});  // offset turned with the target: (−10 along its forward) = −x
}

TEST(VirtualCameraTest, NoiseIsSeededOnGameTimeAndLeavesTheSharedGenerator) {
  TestRuntime t(0.02);
  Rig rig;
  VirtualCamera* v = Rig::Fixed("shaky", 10, {0, 0, 0});
  v->GetNoise()->profile = NoiseProfile::Shake(0.5f, 0, 2, 7);
  Random::InitState(5);
  const RandomState before = Random::state();
  t.Frames(10);
  const Vector3 shaken = rig.at();
  EXPECT_GT(shaken.magnitude(), 1e-3f);
  EXPECT_LT(shaken.magnitude(), 0.5f * 1.7320508f + 1e-4f);
  EXPECT_EQ(Random::state(), before);
  ExpectAt(v->transform()->position(), {0, 0, 0}, 1e-6f);  // the shake is not written back

  // The same seed and game time give the same offsets.
  Vector3 p, r;
  NoiseProfile::Shake(0.5f, 0, 2, 7)->Evaluate(v->noise().time, p, r);
  ExpectAt(shaken, p, 1e-5f);
  v->GetNoise()->amplitudeGain = 0;
  t.Frames(1);
  ExpectAt(rig.at(), {0, 0, 0}, 1e-6f);
}

TEST(VirtualCameraTest, ImpulseMovesAListenersCameraAndDecaysWithinItsDuration) {
  TestRuntime t(0.02);
  Rig rig;
  VirtualCamera* v = Rig::Fixed("arena", 10, {0, 0, 0});
  v->gameObject()->AddComponent<ImpulseListener>();
  ImpulseSource* source = GameObject::Create("source")->AddComponent<ImpulseSource>();
  t.Frames(1);
  ExpectAt(rig.at(), {0, 0, 0}, 1e-6f);
  source->GenerateImpulse(2.0f);  // velocity (0, −2, 0), 0.2 s
  EXPECT_EQ(ImpulseManager::ActiveCount(), 1u);
  t.Frames(1);
  // 0.02 s in: 2 × (1 − 0.02 / 0.2)² × cos(2π × 10 × 0.02).
  ExpectAt(rig.at(), {0, -0.500607f, 0});
  t.Frames(10);                  // past 0.2 s
  ExpectAt(rig.at(), {0, 0, 0}, 1e-6f);
  EXPECT_EQ(ImpulseManager::ActiveCount(), 0u);
  // Outside the dissipation distance nothing is felt.
  source->GenerateImpulseAt({500, 0, 0}, {0, -2, 0});
  t.Frames(1);
  ExpectAt(rig.at(), {0, 0, 0}, 1e-6f);
}

TEST(CameraBrainTest, DestroyedCamerasAndTargetsLeaveNoDanglingState) {
  TestRuntime t(0.02);
  Rig rig;
  VirtualCamera* keep = Rig::Fixed("keep", 10, {0, 0, 0});
  VirtualCamera* gone = Rig::Fixed("gone", 20, {6, 0, 0});
  Transform* target = GameObject::Create("target")->transform();
  keep->follow = target;
  keep->body = BodyMode::FollowOffset;
  keep->bodyDamping = {0, 0, 0};
  t.Frames(1);
  ExpectAt(rig.at(), {6, 0, 0});
  Object::Destroy(gone->gameObject());
  t.Frames(2);  // gone at the end of the first frame; the brain blends from where it was
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), keep);
  EXPECT_TRUE(rig.brain->IsBlending());
  Object::Destroy(target->gameObject());  // the follow target goes: the body keeps the last place
  t.Frames(150);
  ExpectAt(rig.at(), {0, 0, -10});
  EXPECT_EQ(t.log().Count("", LogLevel::Exception), 0u) << t.log().Dump();
  EXPECT_EQ(t.log().Count("", LogLevel::Error), 0u) << t.log().Dump();
}
