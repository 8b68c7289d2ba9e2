#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
void ExpectPose(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A parent at (1, 0, 0) turned 90° about up with scale 2, and a child at local (0, 0, 1).
struct TurnedPair {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  TurnedPair() {
    parent->transform()->SetLocalPosition({1, 0, 0});
    parent->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 1});
  }
};
}  // namespace

TEST(TransformTest, MatricesAndSpaceConversions) {
  TestRuntime t;
  TurnedPair pair;
  Transform* c = pair.child->transform();
  ExpectPose(c->position(), {3, 0, 0});
  ExpectPose(c->localToWorldMatrix().MultiplyPoint({0, 0, 0}), {3, 0, 0});
  ExpectPose(c->localToWorldMatrix().MultiplyPoint({1, 0, 0}), {3, 0, -2});
  ExpectPose(c->worldToLocalMatrix().MultiplyPoint({3, 0, -2}), {1, 0, 0});
  ExpectPose(c->TransformDirection({1, 0, 0}), {0, 0, -1});
  ExpectPose(c->TransformVector({1, 0, 0}), {0, 0, -2});  // scale enters vectors, not directions
  ExpectPose(c->InverseTransformDirection({0, 0, -1}), {1, 0, 0});
  ExpectPose(c->InverseTransformVector({0, 0, -2}), {1, 0, 0});
  ExpectPose(c->right(), {0, 0, -1});
  ExpectPose(c->up(), {0, 1, 0});
  ExpectPose(c->forward(), {1, 0, 0});
}

TEST(TransformTest, RotateTranslateAroundAndLookAt) {
  TestRuntime t;
  Transform* tr = GameObject::Create("mover")->transform();
  tr->SetRotation(Quaternion::Euler(90, 0, 0));  // forward points down
  Transform* other = GameObject::Create("other")->transform();
  other->SetRotation(Quaternion::Euler(90, 0, 0));
  tr->Rotate({0, 90, 0}, Space::Self);     // about its own up (now pointing forward)
  other->Rotate({0, 90, 0}, Space::World);  // about the world's up
  EXPECT_TRUE(tr->rotation() == Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(other->rotation() == Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0));
  ExpectPose(other->forward(), {0, -1, 0});

  Transform* r = GameObject::Create("orbit")->transform();
  r->SetPosition({1, 0, 0});
  r->RotateAround({0, 0, 0}, Vector3::up(), 90);
  ExpectPose(r->position(), {0, 0, -1});
  EXPECT_TRUE(r->rotation() == Quaternion::Euler(0, 90, 0));

  r->SetRotation(Quaternion::Euler(0, 90, 0));
  r->SetPosition({0, 0, 0});
  r->Translate({0, 0, 1});  // along its own forward (+x)
  ExpectPose(r->position(), {1, 0, 0});
  r->Translate({0, 0, 1}, Space::World);
  ExpectPose(r->position(), {1, 0, 1});
  r->Translate({0, 0, 1}, other);  // along other's forward (down)
  ExpectPose(r->position(), {1, -1, 1});

  r->LookAt({1, -1, 5});
  ExpectPose(r->forward(), {0, 0, 1});
  const Quaternion before = r->rotation();
  r->LookAt(r->position());  // no direction: unchanged
  EXPECT_TRUE(r->rotation() == before);
  r->LookAt(*other->transform());
  ExpectPose(r->forward(), (Vector3{0, 0, 0} - Vector3{1, -1, 1}).normalized());
  r->SetForward({-1, 0, 0});
  ExpectPose(r->forward(), {-1, 0, 0});
  ExpectPose(r->up(), {0, 1, 0});
  r->SetUp({1, 0, 0});
  ExpectPose(r->up(), {1, 0, 0});
  r->SetRight({0, 0, 1});
  ExpectPose(r->right(), {0, 0, 1});
  r->LookAt(*other->transform());
  ExpectPose(r->forward(), (Vector3{0, 0, 0} - Vector3{1, -1, 1}).normalized());
}

TEST(TransformTest, ChildMovesWithParentUnderRotatedScaledParent) {
  TestRuntime t;
  TurnedPair pair;
  pair.parent->transform()->Rotate(Vector3::up(), 90, Space::World);  // now 180°
  ExpectPose(pair.child->transform()->position(), {1, 0, -2});
  pair.child->transform()->SetPosition({0, 0, 0});
  ExpectPose(pair.child->transform()->localPosition(), {0.5f, 0, 0});
}

TEST(TransformTest, HasChangedAndChangeVersionFollowTheWorldPose) {
  TestRuntime t;
  TurnedPair pair;
  Transform* p = pair.parent->transform();
  Transform* c = pair.child->transform();
  EXPECT_TRUE(c->hasChanged());  // new transforms start changed
  c->SetHasChanged(false);
  p->SetHasChanged(false);
  const auto seen = c->changeVersion();
  t.Frames(2);
  EXPECT_FALSE(c->hasChanged());  // the engine never clears or sets it by itself
  EXPECT_EQ(c->changeVersion(), seen);

  p->SetLocalPosition({5, 0, 0});  // the parent moves: the child's world pose moved
  EXPECT_TRUE(c->hasChanged());
  EXPECT_GT(c->changeVersion(), seen);
  EXPECT_EQ(c->changeVersion(), Transform::currentVersion());

  c->SetHasChanged(false);
  p->SetHasChanged(false);
  c->Rotate({0, 10, 0});
  EXPECT_TRUE(c->hasChanged());
  EXPECT_FALSE(p->hasChanged());  // a child's move leaves the parent alone

  c->SetHasChanged(false);
  c->SetParent(nullptr, false);  // re-parenting moves the world pose
  EXPECT_TRUE(c->hasChanged());
  c->SetHasChanged(false);
  c->SetHasChanged(true);
  EXPECT_TRUE(c->hasChanged());

  GameObject* copy = GameObject::Instantiate(*pair.parent);
  EXPECT_TRUE(copy->transform()->hasChanged());
  EXPECT_GT(copy->transform()->changeVersion(), p->changeVersion());
  ExpectPose(copy->transform()->position(), {5, 0, 0});
}
