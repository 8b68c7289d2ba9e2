// Colliders and particle systems read from bundle records: their fields arrive, the physics
// world meets a scene's collider with its read shape, and a read particle system plays as read.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/AssetBundle.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/BundleBytes.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

// Records are stored under this path and LoadAsset asks for the same full path, so both sides
// build it from here.
const std::string kRecordRoot = "assets/bundledassets/test/records/";

// Encodes the records and loads them as a bundle without touching a file. The level flag goes into
// the encoding and also selects the bundle's name. The encoded bytes last only for this call, so
// callers rely on the bundle not needing them afterwards.
AssetBundle* OpenRecordBundle(const std::vector<TestSupport::BundleRecordBytes>& records, bool level = false) {
  const std::string bytes = TestSupport::EncodeBundle(records, level);
  return AssetBundle::LoadFromMemory(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                                     level ? "records-level" : "records");
}

// Each child shows something different. Box sets its trigger flag, centre and size; Ball gives
// only a radius, so its trigger flag and centre must come out as the defaults false and (0, 0, 0);
// Pill asks for direction 7, which is cut to 2, the highest valid axis.
TEST(ColliderRecordTest, TemplateShapesArriveAndACapsuleDirectionIsClamped) {
  TestRuntime t;
  const std::string shapes =
      R"({"name":"Shapes","children":[)"
      R"({"name":"Box","components":[{"type":"Engine.BoxCollider","fields":{"isTrigger":true,)"
      R"("center":{"x":1,"y":2,"z":3},"size":{"x":4000,"y":4000,"z":1}}}]},)"
      R"({"name":"Ball","components":[{"type":"Engine.SphereCollider","fields":{"radius":2.5}}]},)"
      R"({"name":"Pill","components":[{"type":"Engine.CapsuleCollider","fields":{"radius":0.25,"height":3,"direction":7}}]}]})";
  AssetBundle* bundle = OpenRecordBundle({{1, kRecordRoot + "shapes.prefab", "", shapes}});
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  auto* tpl = bundle->LoadAsset<GameObject>(kRecordRoot + "shapes.prefab");
  ASSERT_NE(tpl, nullptr) << t.log().Dump();
  // The values are read from an instance and not from the template, so they must survive both the
  // reading of the record and the copy.
  GameObject* made = GameObject::Instantiate(*tpl);

  auto* box = made->transform()->Find("Box")->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr) << t.log().Dump();
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->center(), Vector3(1, 2, 3));
  EXPECT_EQ(box->size(), Vector3(4000, 4000, 1));
  auto* ball = made->transform()->Find("Ball")->GetComponent<SphereCollider>();
  ASSERT_NE(ball, nullptr);
  EXPECT_FALSE(ball->isTrigger());
  EXPECT_FLOAT_EQ(ball->radius(), 2.5f);
  EXPECT_EQ(ball->center(), Vector3(0, 0, 0));
  auto* pill = made->transform()->Find("Pill")->GetComponent<CapsuleCollider>();
  ASSERT_NE(pill, nullptr);
  EXPECT_FLOAT_EQ(pill->radius(), 0.25f);
  EXPECT_FLOAT_EQ(pill->height(), 3);
  EXPECT_EQ(pill->direction(), 2) << "out of range, clamped as SetDirection does";
  bundle->Unload(true);
}

// The record's extra JSON names the scene "RecordWall", and LoadScene finds it by that name once
// the bundle is loaded.
TEST(ColliderRecordTest, ALiveSceneColliderIsHitWithItsReadShape) {
  TestRuntime t;
  const std::string scene =
      R"({"roots":[{"name":"Wall","components":[{"type":"Engine.BoxCollider",)"
      R"("fields":{"center":{"x":0,"y":0,"z":5},"size":{"x":20,"y":20,"z":2}}}]}]})";
  AssetBundle* bundle =
      OpenRecordBundle({{2, kRecordRoot + "wall.scene", R"({"scene":"RecordWall"})", scene}}, true);
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  SceneManager::LoadScene("RecordWall");
  // The wall is looked up only after a frame has run, so that the load can complete and the
  // collider can reach the physics world.
  t.Frames(1);
  ASSERT_NE(GameObject::Find("Wall"), nullptr) << t.log().Dump();

  // The box is centred at z 5 and 2 deep, so its near face is at 5 - 1 = 4 and a ray from z -10
  // travels 14. It is 20 wide, reaching from x -10 to 10, so a ray at x 9 hits and one at x 11
  // misses.
  struct Case {
    Vector3 origin;
    bool hits;
    float distance;
  } cases[] = {
      {{0, 0, -10}, true, 14},   // the wall's near face is at z 4
      {{9, -9, -10}, true, 14},  // inside the read 20 × 20, outside the default unit box
      {{11, 0, -10}, false, 0},  // beside the wall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin.x);
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(c.origin, {0, 0, 1}, hit), c.hits);
    // A miss has no distance to compare, so the value is checked for hits only.
    if (c.hits) {
      EXPECT_FLOAT_EQ(hit.distance, c.distance);
    }
  }
  bundle->Unload(false);
}

TEST(ParticleSystemRecordTest, MainAndEmissionModulesArriveAndDriveTheSystem) {
  // A frame of 1/16 s is exact in binary, so frame times add up without rounding: 16 frames are
  // exactly 1 s.
  TestRuntime t(0.0625);
  // The object is stored inactive so that nothing plays while the fields are checked. Enum fields
  // are stored as numbers, and the checks below pin what they mean: simulationSpace 1 is World,
  // stopAction 1 is Disable and mode 3 is TwoConstants.
  const std::string stars =
      R"({"name":"Stars","active":false,"components":[{"type":"Engine.ParticleSystem","fields":{)"
      R"("main":{"duration":2,"loop":false,"maxParticles":50,"simulationSpace":1,"stopAction":1,)"
      R"("startLifetime":{"mode":3,"constantMin":0.5,"constantMax":1}},)"
      R"("emission":{"rateOverTime":{"constant":0},"bursts":[{"time":0,"count":{"constant":40}},)"
      R"({"time":1,"count":{"constant":5},"cycleCount":2,"repeatInterval":0.5}]}}}]})";
  AssetBundle* bundle = OpenRecordBundle({{1, kRecordRoot + "stars.prefab", "", stars}});
  ASSERT_NE(bundle, nullptr) << t.log().Dump();
  auto* tpl = bundle->LoadAsset<GameObject>(kRecordRoot + "stars.prefab");
  ASSERT_NE(tpl, nullptr) << t.log().Dump();
  GameObject* made = GameObject::Instantiate(*tpl);
  auto* ps = made->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr) << t.log().Dump();

  const ParticleMainModule& main = ps->main();
  EXPECT_FLOAT_EQ(main.duration, 2);
  EXPECT_FALSE(main.loop);
  EXPECT_TRUE(main.playOnAwake) << "left at its default";
  EXPECT_EQ(main.maxParticles, 50);
  EXPECT_EQ(main.simulationSpace, ParticleSystemSimulationSpace::World);
  EXPECT_EQ(main.stopAction, ParticleSystemStopAction::Disable);
  EXPECT_EQ(main.startLifetime.mode, ParticleSystemCurveMode::TwoConstants);
  EXPECT_FLOAT_EQ(main.startLifetime.constantMin, 0.5f);
  EXPECT_FLOAT_EQ(main.startLifetime.constantMax, 1);
  ParticleEmissionModule& emission = ps->emission();
  EXPECT_FLOAT_EQ(emission.rateOverTime.constant, 0);
  // Both bursts must arrive, in the record's order, since the following checks index them. The
  // second leaves out its probability, which must then be 1.
  ASSERT_EQ(emission.burstCount(), 2);
  EXPECT_FLOAT_EQ(emission.bursts[0].count.constant, 40);
  EXPECT_FLOAT_EQ(emission.bursts[1].time, 1);
  EXPECT_EQ(emission.bursts[1].cycleCount, 2);
  EXPECT_FLOAT_EQ(emission.bursts[1].repeatInterval, 0.5f);
  EXPECT_FLOAT_EQ(emission.bursts[1].probability, 1) << "left at its default";

  // Switched on, it plays on awake (the first active frame starts it, the next emits the first
  // burst) and, not looping, stops after its 2 s and disables its object once the last particle
  // has died.
  made->SetActive(true);
  t.Frames(2);
  // The rate over time is 0, so these 40 come from the burst at time 0 alone and stay below the
  // limit of 50.
  EXPECT_EQ(ps->particleCount(), 40);
  // The second burst fires at 1 s and, with two cycles 0.5 s apart, again at 1.5 s. A particle
  // lives 1 s at most, so the last is gone by about 2.5 s, after the 2 s duration but well inside
  // the 4 s run here.
  t.Frames(64);  // 4 s of 1/16 s frames
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(made->activeSelf());
  bundle->Unload(true);
}

}  // namespace
