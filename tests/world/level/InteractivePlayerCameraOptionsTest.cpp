// The camera-option zone's strength: 1 within the full distance, easing to 0 at the rim, and for
// equal distances 1 within and 0 beyond; the shared in-out sine ease; of the zones only the
// nearest overrides the player camera's options, and only for an avatar at most 5 above it that
// walks in the world.
#include <gtest/gtest.h>

#include <vector>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/PlayerCamera.h"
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
  // The list of zones is static and outlives this test, so it is emptied for the tests that
  // follow.
  InteractivePlayerCameraOptions::ResetStatics();
}

// The arguments are start, change, time and duration, so the value runs from 1 to 1 + 4 = 5 and
// passes 3 at half time. The last line needs the time held at the duration: an unclamped cosine
// would have swung back to 3 at 7 of 2.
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
  // Enabling twice must not add a second entry, because the single disable below has to leave the
  // list empty.
  zone->MOnEnable();
  EXPECT_EQ(InteractivePlayerCameraOptions::activeInScene.size(), 1u);
  zone->MOnDisable();
  EXPECT_TRUE(InteractivePlayerCameraOptions::activeInScene.empty());
  InteractivePlayerCameraOptions::ResetStatics();
}

TEST(InteractivePlayerCameraOptionsTest, OnlyTheNearestZoneInRangeOverridesWhileTheAvatarWalksInTheWorld) {
  TestRuntime t;
  InteractivePlayerCameraOptions::ResetStatics();
  PlayerCamera* camera = Engine::GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>();
  ASSERT_EQ(PlayerCamera::instance(), camera);
  auto* avatar = Engine::GameObject::Create("LocalAvatar")->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar);
  Actor_Mover_World* mover = avatar->Mover();
  // A mover is added only if the avatar has none yet; the assertion after it makes sure the state
  // set in each step is on the mover that the avatar itself reports.
  if (!mover) mover = avatar->gameObject()->AddComponent<Actor_Mover_World>();
  ASSERT_EQ(avatar->Mover(), mover);
  std::vector<InteractivePlayerCameraOptions*> zones;
  // The zones stand 8 apart and each reaches 6, so between x = 2 and x = 6 both are in range and
  // only nearness decides.
  for (float x : {0.0f, 8.0f}) {
    auto* zone = Engine::GameObject::Create("zone")->AddComponent<InteractivePlayerCameraOptions>();
    zone->transform()->SetPosition({x, 0, 0});
    zone->fullDistance = 2;
    zone->activationDistance = 6;
    zone->MOnEnable();
    zones.push_back(zone);
  }
  struct Step {
    const char* what;
    Engine::Vector3 at;
    ActorMoverState state;
    int overriding;  // index of the zone whose options are the override, -1 for none
  };
  // The steps run in order on the same zones, so each starts from the override the last one left.
  // At 5.5 above, the avatar is still within the reach of 6, so the height limit alone rejects it.
  // The step at -7 follows an active override and checks that it is withdrawn.
  const std::vector<Step> steps = {
      {"3 from the first, 5 from the second", {3, 0, 0}, ActorMoverState::MoveInWorld, 0},
      {"5 from the first, 3 from the second", {5, 0, 0}, ActorMoverState::MoveInWorld, 1},
      {"4.5 above the first", {0, 4.5f, 0}, ActorMoverState::MoveInWorld, 0},
      {"5.5 above the first", {0, 5.5f, 0}, ActorMoverState::MoveInWorld, -1},
      {"held by an animation", {1, 0, 0}, ActorMoverState::ParentedToAnimatedTransform, -1},
      {"walking again", {1, 0, 0}, ActorMoverState::MoveInWorld, 0},
      {"7 from the nearest", {-7, 0, 0}, ActorMoverState::MoveInWorld, -1},
  };
  for (const Step& s : steps) {
    avatar->transform()->SetPosition(s.at);
    mover->SetState(s.state);
    // Both zones update in a fixed order. When the first takes over from the second, the second
    // updates after it and must not clear the new override.
    for (InteractivePlayerCameraOptions* zone : zones) zone->MUpdate();
    // The comparison is by address: the camera points at the zone's own options.
    const PlayerCameraOptions_CM* expected = s.overriding < 0 ? nullptr : &zones[static_cast<size_t>(s.overriding)]->cameraOptions;
    EXPECT_EQ(camera->OptionsOverride(), expected) << s.what;
  }
  avatar->transform()->SetPosition({3, 0, 0});
  for (InteractivePlayerCameraOptions* zone : zones) zone->MUpdate();
  // At 3 the way is (3 - 2) / (6 - 2) = 0.25, and (1 + cos 45°) / 2 = 0.853553; a straight line
  // would give 0.75.
  EXPECT_NEAR(zones[0]->cameraOptions.strength, 0.853553f, 1e-5f) << "a quarter of the way from 2 to 6";
  Avatar_Local::SetInstance(nullptr);
  InteractivePlayerCameraOptions::ResetStatics();
}

}  // namespace
