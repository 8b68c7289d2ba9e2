#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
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

namespace {
// root (0, 0, 0) → middle, local (0, 0, 1) → leaf, local (1, 0, 0), every pose read once so that
// all three are kept.
struct KeptChain {
  Transform* root = GameObject::Create("root")->transform();
  Transform* middle = GameObject::Create("middle")->transform();
  Transform* leaf = GameObject::Create("leaf")->transform();
  KeptChain() {
    middle->SetParent(root, false);
    middle->SetLocalPosition({0, 0, 1});
    leaf->SetParent(middle, false);
    leaf->SetLocalPosition({1, 0, 0});
    ExpectPose(leaf->position(), {1, 0, 1});
  }
};

void ExpectFresh(const Transform* t) {
  const FreshPose fresh = FreshWorldPose(t);
  EXPECT_TRUE(SameBits(t->position(), fresh.position)) << t->gameObject()->name();
  EXPECT_TRUE(SameBits(t->rotation(), fresh.rotation)) << t->gameObject()->name();
  EXPECT_TRUE(SameBits(t->lossyScale(), fresh.scale)) << t->gameObject()->name();
}

struct Survivor : Behaviour {
  std::function<void()> onDestroy;
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};
}  // namespace

// Each way of changing a kept transform's pose reaches its kept descendants: the leaf's world
// pose and change version follow at once.
TEST(TransformKeptPoseTest, EverySetterReachesKeptDescendants) {
  const Quaternion quarter = Quaternion::Euler(0, 90, 0);  // +z turns to +x, +x to -z
  struct Case {
    const char* name;
    std::function<void(Transform*)> change;  // applied to the root
    Vector3 leaf;
  };
  const std::vector<Case> cases = {
      {"SetLocalPosition", [](Transform* r) { r->SetLocalPosition({2, 0, 0}); }, {3, 0, 1}},
      {"SetLocalRotation", [&](Transform* r) { r->SetLocalRotation(quarter); }, {1, 0, -1}},
      {"SetLocalScale", [](Transform* r) { r->SetLocalScale({2, 3, 4}); }, {2, 0, 4}},
      {"SetLocalEulerAngles", [](Transform* r) { r->SetLocalEulerAngles({0, 90, 0}); }, {1, 0, -1}},
      {"SetLocalPositionAndRotation", [&](Transform* r) { r->SetLocalPositionAndRotation({2, 0, 0}, quarter); }, {3, 0, -1}},
      {"SetPosition", [](Transform* r) { r->SetPosition({0, 5, 0}); }, {1, 5, 1}},
      {"SetRotation", [&](Transform* r) { r->SetRotation(quarter); }, {1, 0, -1}},
      {"SetEulerAngles", [](Transform* r) { r->SetEulerAngles({0, 90, 0}); }, {1, 0, -1}},
      {"SetPositionAndRotation", [&](Transform* r) { r->SetPositionAndRotation({0, 5, 0}, quarter); }, {1, 5, -1}},
      {"SetForward", [](Transform* r) { r->SetForward({1, 0, 0}); }, {1, 0, -1}},
      {"SetRight", [](Transform* r) { r->SetRight({0, 0, -1}); }, {1, 0, -1}},
      {"Rotate self", [](Transform* r) { r->Rotate({0, 90, 0}); }, {1, 0, -1}},
      {"Rotate axis", [](Transform* r) { r->Rotate(Vector3::up(), 90, Space::World); }, {1, 0, -1}},
      {"RotateAround", [](Transform* r) { r->RotateAround({0, 0, 1}, Vector3::up(), 180); }, {-1, 0, 1}},
      {"LookAt", [](Transform* r) { r->LookAt({4, 0, 0}); }, {1, 0, -1}},
      {"Translate", [](Transform* r) { r->Translate({0, 5, 0}); }, {1, 5, 1}},
      {"Translate relative", [](Transform* r) { r->Translate({0, 5, 0}, nullptr); }, {1, 5, 1}},
      {"SetHasChanged", [](Transform* r) { r->SetHasChanged(true); }, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime t;
    KeptChain chain;
    chain.leaf->SetHasChanged(false);
    const auto before = chain.leaf->changeVersion();
    c.change(chain.root);
    ExpectPose(chain.leaf->position(), c.leaf);
    EXPECT_TRUE(chain.leaf->hasChanged());
    EXPECT_GT(chain.leaf->changeVersion(), before);
    EXPECT_EQ(chain.leaf->changeVersion(), Transform::currentVersion());
    ExpectFresh(chain.middle);
    ExpectFresh(chain.leaf);
  }
}

TEST(TransformKeptPoseTest, ReparentingKeepsTheWorldOrTheLocalPose) {
  TestRuntime t;
  KeptChain chain;
  Transform* other = GameObject::Create("other")->transform();
  other->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
  ExpectPose(other->position(), {10, 0, 0});

  chain.middle->SetParent(other, true);  // the world pose stays
  ExpectPose(chain.middle->position(), {0, 0, 1});
  ExpectPose(chain.leaf->position(), {1, 0, 1});
  ExpectFresh(chain.leaf);
  other->SetLocalPosition({20, 0, 0});  // now the leaf follows its new parent
  ExpectPose(chain.leaf->position(), {11, 0, 1});
  chain.root->SetLocalPosition({0, 7, 0});  // and no longer its old one
  ExpectPose(chain.leaf->position(), {11, 0, 1});

  // The local pose under the turned parent: (-1, 0, -10), turned back a quarter.
  chain.middle->SetParent(chain.root, false);  // the local pose stays
  ExpectPose(chain.middle->localPosition(), {-1, 0, -10});
  ExpectPose(chain.leaf->position(), {-1, 7, -9});
  ExpectFresh(chain.leaf);
  chain.middle->SetParent(nullptr, false);
  ExpectPose(chain.leaf->position(), {-1, 0, -9});
  ExpectFresh(chain.leaf);

  // Moving a sibling ahead changes no pose and no version.
  Transform* sibling = GameObject::Create("sibling")->transform();
  sibling->SetParent(chain.middle, false);
  const auto version = chain.leaf->changeVersion();
  sibling->SetAsFirstSibling();
  EXPECT_EQ(chain.leaf->GetSiblingIndex(), 1);
  EXPECT_EQ(chain.leaf->changeVersion(), version);
  ExpectPose(chain.leaf->position(), {-1, 0, -9});
}

// Forty levels, each one unit along x and a tenth of a turn about up: a change in the middle
// moves the levels below it and leaves those above (pose and version) as they were.
TEST(TransformKeptPoseTest, DeepChainChangedInTheMiddle) {
  TestRuntime t;
  std::vector<Transform*> levels;
  for (int i = 0; i < 40; ++i) {
    Transform* tr = GameObject::Create("level" + std::to_string(i))->transform();
    if (i > 0) tr->SetParent(levels.back(), false);
    tr->SetLocalPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 9, 0));
    levels.push_back(tr);
  }
  Transform* leaf = levels.back();
  for (Transform* tr : levels) ExpectFresh(tr);
  const auto above = levels[19]->changeVersion();
  const Vector3 abovePosition = levels[19]->position();

  levels[20]->SetLocalScale({2, 2, 2});
  EXPECT_EQ(levels[19]->changeVersion(), above);
  EXPECT_TRUE(SameBits(levels[19]->position(), abovePosition));
  EXPECT_EQ(leaf->changeVersion(), levels[20]->changeVersion());
  ExpectFresh(leaf);  // read first: the 20 stale levels are worked out from the leaf's read
  for (Transform* tr : levels) ExpectFresh(tr);
  EXPECT_FLOAT_EQ(leaf->lossyScale().x, 2);

  // The root changes: all 40 are stale and the leaf is read first, beyond a chain of 32.
  levels[0]->SetLocalRotation(Quaternion::Euler(0, 0, 30));
  ExpectFresh(leaf);
  for (Transform* tr : levels) ExpectFresh(tr);

  // Straight and unscaled, the leaf is 40 units out; moving level 20 by 5 moves it by 5.
  for (Transform* tr : levels) tr->SetLocalPositionAndRotation({1, 0, 0}, Quaternion::identity());
  levels[0]->SetLocalRotation(Quaternion::identity());
  levels[20]->SetLocalScale({1, 1, 1});
  ExpectPose(leaf->position(), {40, 0, 0});
  levels[20]->SetLocalPosition({6, 0, 0});
  ExpectPose(leaf->position(), {45, 0, 0});
  ExpectPose(levels[19]->position(), {20, 0, 0});
}

TEST(TransformKeptPoseTest, ChildAddedUnderAKeptParent) {
  TestRuntime t;
  KeptChain chain;
  chain.root->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  ExpectPose(chain.leaf->position(), {1, 0, -1});  // the whole chain kept again

  Transform* added = GameObject::Create("added")->transform();
  added->SetLocalPosition({0, 0, 2});
  ExpectPose(added->position(), {0, 0, 2});  // kept as a root
  added->SetParent(chain.leaf, false);
  ExpectPose(added->position(), {3, 0, -1});
  ExpectFresh(added);

  // A copy placed under the kept leaf, its own child included.
  GameObject* below = GameObject::Create("below");
  below->transform()->SetParent(added, false);
  below->transform()->SetLocalPosition({0, 1, 0});
  GameObject* copy = GameObject::Instantiate(*added->gameObject(), chain.leaf, false);
  ASSERT_NE(copy, nullptr);
  ExpectPose(copy->transform()->position(), {3, 0, -1});
  ExpectPose(copy->transform()->GetChild(0)->position(), {3, 1, -1});
  ExpectFresh(copy->transform()->GetChild(0));
  EXPECT_TRUE(copy->transform()->hasChanged());
  EXPECT_GT(copy->transform()->changeVersion(), added->changeVersion());
}

// A destroyed middle level takes its subtree with it; the levels left keep following changes,
// including one made by a callback while the middle is being destroyed.
TEST(TransformKeptPoseTest, DestroyOfAMiddleLevel) {
  TestRuntime t;
  KeptChain chain;
  Transform* sibling = GameObject::Create("sibling")->transform();
  sibling->SetParent(chain.root, false);
  sibling->SetLocalPosition({0, 2, 0});
  ExpectPose(sibling->position(), {0, 2, 0});
  auto* witness = chain.leaf->gameObject()->AddComponent<Survivor>();
  witness->onDestroy = [&] { chain.root->SetLocalPosition({5, 0, 0}); };

  Object::Destroy(chain.middle->gameObject());
  t.Frames(1);
  EXPECT_EQ(chain.root->childCount(), 1);
  ExpectPose(sibling->position(), {5, 2, 0});
  chain.root->SetLocalPosition({0, 0, 3});  // the freed levels are no longer reached
  ExpectPose(sibling->position(), {0, 2, 3});
  ExpectFresh(sibling);

  Object::DestroyImmediate(sibling->gameObject());
  chain.root->SetLocalScale({2, 2, 2});
  EXPECT_EQ(chain.root->childCount(), 0);
  ExpectPose(chain.root->lossyScale(), {2, 2, 2});
}

// The change version of a kept descendant moves with every change above it, and only then.
TEST(TransformKeptPoseTest, ChangeVersionMovesForDescendants) {
  TestRuntime t;
  KeptChain chain;
  const auto start = chain.leaf->changeVersion();
  chain.leaf->SetHasChanged(false);
  (void)chain.leaf->position();
  t.Frames(1);
  EXPECT_EQ(chain.leaf->changeVersion(), start);
  EXPECT_FALSE(chain.leaf->hasChanged());

  chain.middle->SetLocalPosition({0, 0, 2});
  const auto afterMiddle = chain.leaf->changeVersion();
  EXPECT_GT(afterMiddle, start);
  EXPECT_EQ(afterMiddle, chain.middle->changeVersion());
  EXPECT_LT(chain.root->changeVersion(), afterMiddle);
  chain.leaf->SetHasChanged(false);

  chain.root->SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(chain.leaf->hasChanged());
  EXPECT_EQ(chain.leaf->changeVersion(), chain.root->changeVersion());
  EXPECT_EQ(chain.middle->changeVersion(), chain.root->changeVersion());
  ExpectPose(chain.leaf->position(), {2, 0, 2});

  chain.leaf->SetLocalPosition({1, 0, 0});  // the same value is still a change
  EXPECT_GT(chain.leaf->changeVersion(), chain.root->changeVersion());
}
