// The near-the-player sensor: a one-sided height limit of 5 above the object, the straight-line
// distance within `distanceToCheck`, and its change event raised only when the answer changes.
#include <gtest/gtest.h>

#include <vector>

#include "actors/Avatar_Local.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/levels/LocalAvatarDistanceCheck.h"

namespace {

using Engine::GameObject;

TEST(LocalAvatarDistanceCheckTest, NearIsWithinTheDistanceAndAtMostFiveAbove) {
  TestRuntime t;
  auto* avatar = GameObject::Create("me")->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar);
  auto* check = GameObject::Create("sensor")->AddComponent<LocalAvatarDistanceCheck>();
  check->transform()->SetPosition({10, 20, 30});
  check->distanceToCheck = 8;
  std::vector<bool> changes;
  check->OnStateChange.Add([&changes](bool near) { changes.push_back(near); });
  struct Case {
    Engine::Vector3 offset;
    bool near;
  } cases[] = {
      {{1, 5.5f, 0}, false},  // above the limit
      {{3, -7, 0}, true},     // 7.6 away, below
      {{0, 5, 3}, true},      // exactly 5 above
      {{0, -30, 0}, false},   // below, but too far
      {{8, 0, 0}, true},      // at the distance
  };
  for (const Case& c : cases) {
    avatar->transform()->SetPosition(Engine::Vector3(10 + c.offset.x, 20 + c.offset.y, 30 + c.offset.z));
    check->MUpdate();
    EXPECT_EQ(check->IsNear(), c.near) << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
  }
  check->MUpdate();
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true})) << "raised on changes only";
  Avatar_Local::SetInstance(nullptr);
  avatar->transform()->SetPosition({10, 60, 30});
  check->MUpdate();
  EXPECT_TRUE(check->IsNear()) << "without a local avatar nothing changes";
}

}  // namespace
