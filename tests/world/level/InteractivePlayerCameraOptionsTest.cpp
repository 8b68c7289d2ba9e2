// The camera-option zone's strength: 1 within the full distance, easing to 0 at the rim, and for
// equal distances 1 within and 0 beyond; the shared in-out sine ease.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/TestRuntime.h"
#include "world/level/InteractivePlayerCameraOptions.h"

namespace {

TEST(InteractivePlayerCameraOptionsTest, StrengthFallsFromTheFullDistanceToTheRim) {
  TestRuntime t;
  struct Case {
    float full, activation, d, strength;
  } cases[] = {
      {2, 6, 0, 1},  {2, 6, 2, 1},    {2, 6, 4, 0.5f}, {2, 6, 6, 0}, {2, 6, 9, 0},
      {5, 10, 7.5f, 0.5f}, {3, 3, 3, 1}, {3, 3, 3.01f, 0},
  };
  for (const Case& c : cases) {
    InteractivePlayerCameraOptions* zone = Engine::GameObject::Create("zone")->AddComponent<InteractivePlayerCameraOptions>();
    zone->fullDistance = c.full;
    zone->activationDistance = c.activation;
    EXPECT_NEAR(zone->StrengthAt(c.d), c.strength, 1e-5) << c.full << "/" << c.activation << " at " << c.d;
  }
  InteractivePlayerCameraOptions::ResetStatics();
}

TEST(InteractivePlayerCameraOptionsTest, TheSineEaseStopsAtItsDuration) {
  EXPECT_FLOAT_EQ(InteractivePlayerCameraOptions::EaseInOutSine(1, 4, 0, 2), 1);
  EXPECT_FLOAT_EQ(InteractivePlayerCameraOptions::EaseInOutSine(1, 4, 1, 2), 3);
  EXPECT_FLOAT_EQ(InteractivePlayerCameraOptions::EaseInOutSine(1, 4, 2, 2), 5);
  EXPECT_FLOAT_EQ(InteractivePlayerCameraOptions::EaseInOutSine(1, 4, 7, 2), 5) << "held at the end";
}

TEST(InteractivePlayerCameraOptionsTest, EnabledZonesAreListedOnceAndLeaveWhenDisabled) {
  TestRuntime t;
  InteractivePlayerCameraOptions::ResetStatics();
  InteractivePlayerCameraOptions* zone = Engine::GameObject::Create("zone")->AddComponent<InteractivePlayerCameraOptions>();
  zone->MOnEnable();
  zone->MOnEnable();
  EXPECT_EQ(InteractivePlayerCameraOptions::activeInScene.size(), 1u);
  zone->MOnDisable();
  EXPECT_TRUE(InteractivePlayerCameraOptions::activeInScene.empty());
  InteractivePlayerCameraOptions::ResetStatics();
}

}  // namespace
