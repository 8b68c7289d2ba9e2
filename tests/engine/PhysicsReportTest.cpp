#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// Notes each report with the step it came in.
class StepLog : public Behaviour {
  KVRT_TYPE(StepLog, Behaviour, "Tests.StepLog")

 public:
  explicit StepLog(const int* step) : step_(step) {}
  std::vector<std::pair<int, std::string>> events;
  int Count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : events) n += e.second == kind;
    return n;
  }
  int StepOf(const std::string& kind) const {
    for (const auto& e : events)
      if (e.second == kind) return e.first;
    return -1;
  }

 protected:
  void OnTriggerEnter(Collider*) override { events.push_back({*step_, "enter"}); }
  void OnTriggerStay(Collider*) override { events.push_back({*step_, "stay"}); }
  void OnTriggerExit(Collider*) override { events.push_back({*step_, "exit"}); }
  void OnCollisionEnter(const Collision&) override { events.push_back({*step_, "enter"}); }
  void OnCollisionStay(const Collision&) override { events.push_back({*step_, "stay"}); }
  void OnCollisionExit(const Collision&) override { events.push_back({*step_, "exit"}); }

 private:
  const int* step_;
};

TEST(PhysicsReportTest, ATriggerCrossedSlowlyReportsItsExitInTheStepItIsLeft) {
  struct Case {
    const char* what;
    Vector3 start, step;  // of the sphere's centre (radius 0.25) through the unit box
  };
  const Case cases[] = {
      {"along x", {-1.005f, 0, 0}, {0.01f, 0, 0}},
      {"across a corner", {-1.005f, 0.3f, 0.2f}, {0.01f, 0, 0}},
      {"diagonal", {-1.005f, -1.002f, 0.1f}, {0.01f, 0.01f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRuntime t;
    int step = 0;
    GameObject* box = GameObject::Create("trigger");
    box->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* log = box->AddComponent<StepLog>(&step);
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
    int inside = 0, firstIn = -1, firstOut = -1;
    for (step = 0; step < 300; ++step) {
      const Vector3 p = c.start + c.step * static_cast<float>(step);
      ball->transform()->SetPosition(p);
      Physics::Simulate(0.02f);
      // Geometry: the distance from the centre to the box against the radius.
      const float dx = std::max(0.0f, std::fabs(p.x) - 0.5f), dy = std::max(0.0f, std::fabs(p.y) - 0.5f),
                  dz = std::max(0.0f, std::fabs(p.z) - 0.5f);
      const bool in = dx * dx + dy * dy + dz * dz <= 0.25f * 0.25f;
      if (in && firstIn < 0) firstIn = step;
      if (!in && firstIn >= 0 && firstOut < 0) firstOut = step;
      inside += in;
    }
    ASSERT_GT(firstIn, 0);
    ASSERT_GT(firstOut, firstIn);
    EXPECT_EQ(log->StepOf("enter"), firstIn);
    EXPECT_EQ(log->StepOf("exit"), firstOut);
    EXPECT_EQ(log->Count("stay"), inside - 1) << "a stay in every later step inside, none after";
    EXPECT_EQ(log->Count("exit"), 1);
  }
}

TEST(PhysicsReportTest, ASlowCollisionSeparationReportsItsExitOnTime) {
  // A weightless ball sliding slowly off the top of a block: the collision ends in the first step
  // its gap to the block's edge is above the contact offset (0.01).
  TestRuntime t;
  int step = 0;
  GameObject* block = GameObject::Create("block");
  block->AddComponent<BoxCollider>();
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0.2f, 0.75f, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  auto* log = ball->AddComponent<StepLog>(&step);
  int firstApart = -1;
  for (step = 0; step < 200; ++step) {
    rb->SetVelocity({0.5f, 0, 0});
    rb->SetAngularVelocity({0, 0, 0});
    Physics::Simulate(0.02f);
    const Vector3 p = ball->transform()->position();
    const float dx = std::max(0.0f, p.x - 0.5f), dy = std::max(0.0f, p.y - 0.5f);
    if (firstApart < 0 && std::sqrt(dx * dx + dy * dy) - 0.25f > 0.01f) firstApart = step;
  }
  ASSERT_GT(firstApart, 0);
  EXPECT_EQ(log->StepOf("enter"), 0);
  EXPECT_EQ(log->StepOf("exit"), firstApart);
  EXPECT_EQ(log->Count("stay"), firstApart - 1);
}

// Hides every object that enters it, as a bin takes what is dropped into it.
class HideOnEnter : public Behaviour {
  KVRT_TYPE(HideOnEnter, Behaviour, "Tests.HideOnEnter")

 public:
  std::vector<std::string> entered;
  int later = 0;

 protected:
  void OnTriggerEnter(Collider* other) override {
    entered.push_back(other->gameObject()->name());
    other->gameObject()->SetActive(false);
  }
  void OnTriggerStay(Collider*) override { ++later; }
  void OnTriggerExit(Collider*) override { ++later; }
};

TEST(PhysicsReportTest, AReportThatHidesTheOtherBodyEndsItsPairsForTheRestOfTheStep) {
  // Hiding a body drops its pairs while the step is still reporting: neither the rest of that
  // pair's report nor a later pair of the same body may read a dropped pair. The bins are made
  // after the ball, so each bin is reported before the ball.
  TestRuntime t;
  int step = 0;
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* log = ball->AddComponent<StepLog>(&step);
  std::vector<HideOnEnter*> bins;
  for (const char* name : {"bin A", "bin B"}) {
    GameObject* bin = GameObject::Create(name);
    bin->AddComponent<BoxCollider>()->SetIsTrigger(true);
    bins.push_back(bin->AddComponent<HideOnEnter>());
  }
  for (step = 0; step < 3; ++step) Physics::Simulate(0.02f);
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_EQ(bins[0]->entered.size() + bins[1]->entered.size(), 1u) << "the hidden ball enters one bin only";
  EXPECT_EQ(bins[0]->later + bins[1]->later, 0) << "a hidden body's pairs neither stay nor exit";
  EXPECT_EQ(log->Count("stay") + log->Count("exit"), 0);
}

}  // namespace
