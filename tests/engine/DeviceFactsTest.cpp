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
