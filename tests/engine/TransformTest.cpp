#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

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

namespace {
// The world pose worked out afresh from the local poses, root first.
struct FreshPose {
  Quaternion rotation;
  Vector3 scale;
  Vector3 position;
};

FreshPose FreshWorldPose(const Transform* t) {
  std::vector<const Transform*> chain;
  for (const Transform* a = t; a; a = a->parent()) chain.push_back(a);
  FreshPose pose{chain.back()->localRotation(), chain.back()->localScale(), chain.back()->localPosition()};
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
    pose.position = pose.rotation * Vector3::Scale(pose.scale, (*it)->localPosition()) + pose.position;
    pose.rotation = pose.rotation * (*it)->localRotation();
    pose.scale = Vector3::Scale(pose.scale, (*it)->localScale());
  }
  return pose;
}

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
bool SameBits(Quaternion a, Quaternion b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
}  // namespace

// Random hierarchies under interleaved local and world moves, re-parenting (keeping the world or
// the local pose), copies placed under a parent, detaching and activation, with reads in between
// so that some poses are kept and others stale: every world pose read equals, to the bit, the one
// worked out afresh from the local poses.
TEST(TransformTest, KeptWorldPosesMatchFreshOnesThroughRandomChanges) {
  for (const unsigned seed : {1u, 7u, 42u, 1234u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TestRuntime t;
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto vector = [&](float lo, float hi) { return Vector3{uniform(lo, hi), uniform(lo, hi), uniform(lo, hi)}; };
    auto turn = [&] { return Quaternion::Euler(vector(-180, 180)); };
    auto scale = [&] { return pick(4) == 0 ? Vector3{-1.5f, 0.5f, 2} : vector(0.25f, 3); };

    std::vector<GameObject*> objects;
    for (int i = 0; i < 20; ++i) {
      GameObject* go = GameObject::Create("node" + std::to_string(i));
      go->transform()->SetLocalPosition(vector(-5, 5));
      go->transform()->SetLocalRotation(turn());
      go->transform()->SetLocalScale(scale());
      if (i > 0 && pick(4) != 0) go->transform()->SetParent(objects[pick(objects.size())]->transform(), false);
      objects.push_back(go);
    }
    auto check = [&](const Transform* tr) {
      const FreshPose fresh = FreshWorldPose(tr);
      const Vector3 point{0.5f, -2, 3};
      EXPECT_TRUE(SameBits(tr->position(), fresh.position)) << tr->gameObject()->name();
      EXPECT_TRUE(SameBits(tr->rotation(), fresh.rotation)) << tr->gameObject()->name();
      EXPECT_TRUE(SameBits(tr->lossyScale(), fresh.scale)) << tr->gameObject()->name();
      EXPECT_TRUE(SameBits(tr->TransformPoint(point),
                           fresh.rotation * Vector3::Scale(fresh.scale, point) + fresh.position))
          << tr->gameObject()->name();
    };
    for (int step = 0; step < 300; ++step) {
      Transform* tr = objects[pick(objects.size())]->transform();
      switch (pick(9)) {
        case 0: tr->SetLocalPosition(vector(-5, 5)); break;
        case 1: tr->SetLocalRotation(turn()); break;
        case 2: tr->SetLocalScale(scale()); break;
        case 3: tr->SetPosition(vector(-10, 10)); break;
        case 4: tr->SetPositionAndRotation(vector(-10, 10), turn()); break;
        case 5: {
          Transform* to = pick(5) == 0 ? nullptr : objects[pick(objects.size())]->transform();
          if (!to || !to->IsChildOf(tr)) tr->SetParent(to, pick(2) == 0);
          break;
        }
        case 6: tr->gameObject()->SetActive(!tr->gameObject()->activeSelf()); break;
        case 7:
          if (objects.size() < 60) {
            GameObject* copy = GameObject::Instantiate(*tr->gameObject(), objects[pick(objects.size())]->transform(),
                                                       pick(2) == 0);
            std::vector<GameObject*> made;  // the copy and everything below it
            if (copy) made.push_back(copy);
            for (size_t at = 0; at < made.size(); ++at)
              for (int c = 0; c < made[at]->transform()->childCount(); ++c)
                made.push_back(made[at]->transform()->GetChild(c)->gameObject());
            objects.insert(objects.end(), made.begin(), made.end());
          }
          break;
        default: tr->DetachChildren(); break;
      }
      // Reads between changes keep some poses (and their parents') worked out.
      for (int r = 0; r < 3; ++r) (void)objects[pick(objects.size())]->transform()->position();
      if (step % 10 == 0)
        for (GameObject* go : objects) check(go->transform());
    }
    for (GameObject* go : objects) check(go->transform());
  }
}
