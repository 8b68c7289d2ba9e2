// Particle hits reach their receivers only with the collision module on, with the points where
// the particles hit; a parent constraint places its object at its weighted sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParentConstraint.h"
#include "engine/ParticleCollision.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// The component notes what each report delivers and asks for the events inside the callback,
// because GetCollisionEvents yields them only while a report is running.
class HitRecorder : public Behaviour, public ParticleCollisionReceiver {
  KVRT_TYPE(HitRecorder, Behaviour, "HitRecorder")

 public:
  HitRecorder() = default;
  // Only the Behaviour base is copied, so a copied recorder starts with empty lists and a default
  // firstPoint.
  HitRecorder(const HitRecorder& other) : Behaviour(other) {}
  void OnParticleCollision(GameObject* other) override {
    hits.push_back(other ? other->name() : "none");
    std::vector<ParticleCollisionEvent> events;
    counts.push_back(ParticleCollisions::GetCollisionEvents(*GetComponent<ParticleSystem>(), other, events));
    // The report made with no object brings no events. Without this guard front() would run on an
    // empty vector, which is undefined; with it firstPoint keeps the value from the earlier
    // report.
    if (!events.empty()) firstPoint = events.front().intersection;
  }
  std::vector<std::string> hits;
  std::vector<int> counts;
  Vector3 firstPoint;
};

TEST(ParticleHitTest, ReceiversHearHitsWithTheirPointsOnlyWhileTheModuleIsOn) {
  TestRuntime t;
  GameObject* fx = GameObject::Create("Sparks");
  auto* system = fx->AddComponent<ParticleSystem>();
  auto* recorder = fx->AddComponent<HitRecorder>();
  GameObject* wall = GameObject::Create("Wall");
  auto* box = wall->AddComponent<BoxCollider>();
  // The two points differ only in y (2 and 2.5), so the later check of firstPoint also shows that
  // the events arrive in the order given.
  const std::vector<ParticleCollisionEvent> two = {{{1, 2, 3}, {0, 0, -1}, {0, 0, 4}, box}, {{1, 2.5f, 3}, {0, 0, -1}, {}, box}};

  EXPECT_FALSE(system->collision().enabled) << "off by default";
  ParticleCollisions::Report(*system, wall, two);
  EXPECT_TRUE(recorder->hits.empty());

  system->collision().enabled = true;
  ParticleCollisions::Report(*system, wall, two);
  // A report with neither object nor events still reaches the receiver, which logs "none" and a
  // count of 0.
  ParticleCollisions::Report(*system, nullptr);
  EXPECT_EQ(recorder->hits, (std::vector<std::string>{"Wall", "none"}));
  EXPECT_EQ(recorder->counts, (std::vector<int>{2, 0}));
  EXPECT_EQ(recorder->firstPoint, Vector3(1, 2, 3));

  std::vector<ParticleCollisionEvent> after;
  EXPECT_EQ(ParticleCollisions::GetCollisionEvents(*system, wall, after), 0) << "no events outside a report";
  // The module stays enabled here, so the unchanged hit count of 2 comes from the message switch
  // alone.
  system->collision().sendCollisionMessages = false;
  ParticleCollisions::Report(*system, wall, two);
  EXPECT_EQ(recorder->hits.size(), 2u);
}

TEST(ParentConstraintTest, TheObjectTakesItsSourcesPlacementAfterTheLateUpdates) {
  TestRuntime t;
  GameObject* node = GameObject::Create("Node");
  node->transform()->SetPosition({2, 0, 0});
  node->transform()->SetEulerAngles({0, 90, 0});
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetPosition({6, 0, 0});
  GameObject* follower = GameObject::Create("Follower");
  auto* constraint = follower->AddComponent<ParentConstraint>();
  constraint->AddSource({node->transform(), 1});
  t.Frames(1);
  EXPECT_EQ(follower->transform()->position(), Vector3(0, 0, 0)) << "inactive: nothing moves";

  constraint->constraintActive = true;
  // The source is turned 90° about y, which carries the offset (0, 0, 1) to (1, 0, 0). The
  // follower therefore lands at x = 2 + 1 = 3 and z = 0.
  constraint->translationOffset = {0, 0, 1};
  t.Frames(1);
  const Vector3 p = follower->transform()->position();
  EXPECT_NEAR(p.x, 3, 1e-5) << "the offset turns with the source";
  EXPECT_NEAR(p.z, 0, 1e-5);
  EXPECT_NEAR(follower->transform()->eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(follower->transform()->parent(), nullptr);

  constraint->translationOffset = {};
  constraint->rotationOffset = Quaternion::identity();
  // Weights are normalised by their sum: (2·1 + 6·3) / 4 = 5.
  constraint->AddSource({other->transform(), 3});
  t.Frames(1);
  EXPECT_NEAR(follower->transform()->position().x, 5, 1e-5) << "weights 1 and 3";

  // The weighted mean of y is (4·1 + 0·3) / 4 = 1, and a constraint weight of 0.5 goes half way
  // there from 0.
  constraint->weight = 0.5f;
  node->transform()->SetPosition({2, 4, 0});
  t.Frames(1);
  EXPECT_NEAR(follower->transform()->position().y, 0.5f, 1e-5) << "half way to the weighted mean";

  Object::Destroy(node);
  Object::Destroy(other);
  t.Frames(1);
  // The reference position is read after the frame that follows the destruction, so only movement
  // caused by the lost sources in later frames would show.
  const Vector3 left = follower->transform()->position();
  t.Frames(2);
  EXPECT_EQ(follower->transform()->position(), left) << "without live sources it stays";
}

}  // namespace
