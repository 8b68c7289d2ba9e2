#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Physics.h"
#include "engine/QualitySettings.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

TEST(DeviceFactsTest, RegionAndShadowsComeFromTheDevice) {
  RuntimeOptions options;
  options.device.regionCode = "FR";
  options.device.shadows = ShadowQuality::HardOnly;
  TestRuntime t(1.0 / 60.0, options);
  EXPECT_EQ(Application::regionCode(), "FR");
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
  QualitySettings::SetShadows(ShadowQuality::Disable);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
}

// A mini-game overrides the count for its scene and puts the saved one back.
TEST(DeviceFactsTest, SolverIterationsCanBeOverriddenAndRestored) {
  TestRuntime t;
  EXPECT_EQ(Physics::defaultSolverIterations(), 6);
  const int32_t saved = Physics::defaultSolverIterations();
  Physics::SetDefaultSolverIterations(20);
  EXPECT_EQ(Physics::defaultSolverIterations(), 20);
  Physics::SetDefaultSolverIterations(0);
  EXPECT_EQ(Physics::defaultSolverIterations(), 1);
  Physics::SetDefaultSolverIterations(saved);
  EXPECT_EQ(Physics::defaultSolverIterations(), 6);
}

}  // namespace

#include <cmath>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Joint.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

namespace {

// A limb held at its own origin: spun about each axis, it turns as far as that axis's limit.
TEST(CharacterJointTest, TwistAndSwingStopAtTheirLimitsAndTheAnchorHolds) {
  struct Case {
    Vector3 spin;
    int axis;  // 0 twist (x), 1 swing 1 (y), 2 swing 2 (z, locked at 0)
    float limit;
  };
  const Case cases[] = {{{1, 0, 0}, 0, 30}, {{-1, 0, 0}, 0, -20}, {{0, 1, 0}, 1, 40}, {{0, 0, 1}, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    TestRuntime t;
    Physics::SetGravity({0, 0, 0});
    GameObject* go = GameObject::Create("limb");
    go->transform()->SetPosition({0, 5, 0});
    go->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    auto* body = go->AddComponent<Rigidbody>();
    auto* joint = go->AddComponent<CharacterJoint>();
    joint->lowTwistLimit = -20;
    joint->highTwistLimit = 30;
    joint->swing1Limit = 40;
    joint->Apply();
    body->SetAngularVelocity(c.spin);
    float peak = 0;  // the angle reached farthest towards the limit
    for (int i = 0; i < 100; ++i) {
      Physics::Simulate(0.02f);
      const Quaternion q = body->rotation();
      const float degrees = 2.0f * std::atan2(c.axis == 0 ? q.x : c.axis == 1 ? q.y : q.z, q.w) * 180.0f / 3.14159265f;
      if (std::fabs(degrees) > std::fabs(peak)) peak = degrees;
    }
    // The solver stops the turn before a step would cross the limit: within one step (1.15°).
    EXPECT_NEAR(peak, c.limit, 1.5f);
    EXPECT_LE(std::fabs(peak), std::fabs(c.limit) + 0.1f);
    EXPECT_NEAR(body->transform()->position().y, 5.0f, 0.01f);
  }
}

}  // namespace
