// The non-allocating physics queries are called every frame by movers and touch handlers: they
// must not touch the heap (this executable counts every allocation of the program).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "support/AllocationCounter.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

// Lines up box colliders along x, some with a trigger sphere as well, and runs one batch of
// sweeps, overlaps and checks against them. The batch runs once to fix the expected total and let
// any first-use allocation happen, then repeats between two readings of the allocation counter,
// which must match.
TEST(QueryAllocationTest, NonAllocSweepsAndOverlapsAllocateNothing) {
  TestRuntime t;
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition({1.5f * static_cast<float>(i), 0, 0});
    go->AddComponent<BoxCollider>();
    // Objects 0, 3, ... 18 carry two colliders, so seven triggers lie among the solid boxes.
    if (i % 3 == 0) go->AddComponent<SphereCollider>()->SetIsTrigger(true);
  }
  // Sized before counting starts and captured by reference, so every batch overwrites the same
  // storage.
  std::vector<RaycastHit> hits(8);
  std::vector<Collider*> found(8);
  auto queries = [&] {
    int n = 0;
    n += Physics::RaycastNonAlloc({-3, 0, 0}, {1, 0, 0}, hits);
    n += Physics::SphereCastNonAlloc({-3, 0, 0}, 0.3f, {1, 0, 0}, hits);
    n += Physics::CapsuleCastNonAlloc({-3, -0.3f, 0}, {-3, 0.3f, 0}, 0.3f, {1, 0, 0}, hits);
    n += Physics::BoxCastNonAlloc({-3, 0, 0}, {0.3f, 0.3f, 0.3f}, {1, 0, 0}, hits, Quaternion::Euler(0, 30, 0));
    n += Physics::OverlapSphereNonAlloc({6, 0, 0}, 3, found);
    n += Physics::OverlapBoxNonAlloc({6, 0, 0}, {3, 1, 1}, found);
    n += Physics::OverlapCapsuleNonAlloc({0, 0, 0}, {12, 0, 0}, 0.6f, found);
    n += Physics::CheckSphere({6, 0, 0}, 1) + Physics::CheckBox({6, 0, 0}, {1, 1, 1}) +
         Physics::CheckCapsule({0, 0, 0}, {12, 0, 0}, 0.6f);
    RaycastHit hit;
    n += Physics::SphereCast({-3, 0, 0}, 0.3f, {1, 0, 0}, hit);
    n += Physics::BoxCast({-3, 0, 0}, {0.3f, 0.3f, 0.3f}, {1, 0, 0}, hit);
    return n;
  };
  const int first = queries();
  // Guards against an empty pass: four sweeps filling 8 slots each give only 32, so overlaps must
  // find colliders too.
  EXPECT_GT(first, 40);
  const int64_t before = BenchSupport::AllocationCount();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(queries(), first);
  EXPECT_EQ(BenchSupport::AllocationCount() - before, 0);
}

}  // namespace
