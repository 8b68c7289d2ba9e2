/*
 * Tests navigation on a small level with a wall that is open at one end and a sealed room. Queries
 * cover complete, partial and invalid paths, raycasts and position sampling; an agent and a
 * carving obstacle then act on the same level as frames advance. Agents and obstacles take effect
 * only when a frame runs, so those tests step the runtime before they look at results. The last
 * test spoils the source data one way at a time and checks that no navigation remains.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/Transform.h"
#include "support/NavMeshSource.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// A 20 × 20 floor, a wall along x = 0 from z = −10 to 6 (open from 6 to 10) and a closed room
// around (6, 0, −6).
NavMeshSourceData Level() {
  // The four small blocks enclose a floor of 4 × 4, from x = 4 to 8 and z = -8 to -4. That floor
  // still gets a mesh, but nothing connects it to the rest.
  NavMeshSourceData s;
  s.name = "test-level";
  TestNav::AddQuad(s, {-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}, 0);
  TestNav::AddBlock(s, {-0.5f, 0, -10}, {0.5f, 2, 6});
  TestNav::AddBlock(s, {3, 0, -9}, {9, 2, -8});
  TestNav::AddBlock(s, {3, 0, -4}, {9, 2, -3});
  TestNav::AddBlock(s, {3, 0, -8}, {4, 2, -4});
  TestNav::AddBlock(s, {8, 0, -8}, {9, 2, -4});
  return s;
}

TEST(NavMeshTest, PathsAroundAWallAndIntoAClosedRoom) {
  TestRuntime t;
  ASSERT_TRUE(NavMesh::Load(Level()));

  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  // Start, at least one turn at the end of the wall, and the goal.
  ASSERT_GE(path.corners().size(), 3u);
  EXPECT_LT(Vector3::Distance(path.corners().back(), {5, 0, 0}), 0.3f);
  float sum = 0;
  for (size_t i = 0; i < path.corners().size(); ++i) {
    const Vector3 c = path.corners()[i];
    EXPECT_FALSE(std::fabs(c.x) < 0.5f && c.z < 6.0f) << "corner " << i << " in the wall";
    if (i) sum += Vector3::Distance(path.corners()[i - 1], c);
  }
  EXPECT_FLOAT_EQ(path.Length(), sum);
  // The shortest line touching the wall's two end corners measures 7.5 + 1 + 7.5 = 16, as 4.5
  // across and 6 along give 7.5. The agent radius pushes the path further out, so it must be
  // longer.
  EXPECT_GT(path.Length(), 16.0f) << "around the end of the wall";

  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {6, 0, -6}, NavMesh::kAllAreas, path));
  // The room has mesh under the target but no way in, so the path ends at the nearest point it can
  // reach.
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  EXPECT_GT(Vector3::Distance(path.corners().back(), {6, 0, -6}), 0.1f);

  // The floor ends at z = 10. The path object still holds the partial result, so the next check
  // shows that a failure resets it.
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 40}, {5, 0, 0}, NavMesh::kAllAreas, path)) << "start off the mesh";
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);

  NavMeshHit hit;
  // A raycast returns true when something blocks the line and false when the way is clear.
  EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::kAllAreas));
  EXPECT_NEAR(hit.position.x, -1.0f, 0.25f) << "the wall's edge, eroded by the agent radius";
  EXPECT_FALSE(NavMesh::Raycast({-5, 0, 0}, {-5, 0, 5}, hit, NavMesh::kAllAreas));
}

TEST(NavMeshTest, SamplePositionSearchesASphereOnMaskedAreas) {
  TestRuntime t;
  ASSERT_TRUE(NavMesh::Load(Level()));
  NavMeshHit hit;
  // The point is 2 above the floor: a radius of 1 falls short, a radius of 3 reaches it.
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 2, 0}, hit, 1, NavMesh::kAllAreas));
  EXPECT_FALSE(hit.hit);
  ASSERT_TRUE(NavMesh::SamplePosition({-5, 2, 0}, hit, 3, NavMesh::kAllAreas));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
  EXPECT_NEAR(hit.distance, 2.0f, 0.2f);
  // The mask holds one bit per area, so area 0 gives 1 << 0 = 1.
  EXPECT_EQ(hit.mask, 1) << "area 0";
  // The box corner is within reach, the sphere is not.
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 1.5f, 0}, hit, 1.6f * 0.95f, 1 << 2)) << "area 2 only";
  EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
  EXPECT_EQ(NavMesh::GetAreaCost(2), 2.0f);
}

TEST(NavMeshTest, AgentWalksAtItsSpeed) {
  TestRuntime t;
  ASSERT_TRUE(NavMesh::Load(Level()));
  GameObject* go = GameObject::Create("walker");
  go->transform()->SetPosition({-8, 0, -8});
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetSpeed(3);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({-2, 0, -8}));
  // SetDestination only notes the request; the path is computed in the next frame, after which the
  // flag is cleared.
  EXPECT_TRUE(agent->pathPending());
  int frames = 0;
  // Measures in the ground plane only, so the agent's height above the mesh does not matter.
  auto flatDistance = [&] {
    const Vector3 p = go->transform()->position();
    return std::hypot(p.x + 2, p.z + 8);
  };
  // The limit of 600 frames, or 10 seconds, ends the loop if the agent never arrives.
  while (flatDistance() > 0.05f && frames < 600) {
    t.Frames(1);
    ++frames;
    if (frames == 1) {
      EXPECT_FALSE(agent->pathPending());
      // The walk is 6 long and a frame at full speed covers 3 / 60 = 0.05. Half of that is taken
      // off for starting up, giving 5.975.
      EXPECT_NEAR(agent->remainingDistance(), 6.0f - 3.0f / 60.0f * 0.5f, 0.1f);
    }
  }
  const float seconds = static_cast<float>(frames) / 60.0f;
  // 6 units at speed 3 take 2 seconds; the upper limit leaves half a second for speeding up and
  // braking.
  EXPECT_GE(seconds, 2.0f);
  EXPECT_LE(seconds, 2.5f);

  // Around the wall: the remaining distance is the corner sum of the path.
  agent->Warp({-5, 0, 0});
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path));
  agent->SetDestination({5, 0, 0});
  t.Frames(1);
  EXPECT_NEAR(agent->remainingDistance(), path.Length(), 0.2f);
  agent->SetIsStopped(true);
  const Vector3 at = go->transform()->position();
  t.Frames(30);
  // Half a second at full speed would cover 1.5, so staying under 0.3 shows that the agent brakes.
  EXPECT_LT(Vector3::Distance(go->transform()->position(), at), 0.3f) << "stopped (it brakes)";
}

TEST(NavMeshTest, ObstacleCarvesFromTheNextFrame) {
  TestRuntime t;
  ASSERT_TRUE(NavMesh::Load(Level()));
  GameObject* block = GameObject::Create("gate");
  block->transform()->SetPosition({0, 1, 8});
  auto* obstacle = block->AddComponent<NavMeshObstacle>();
  // Centered at z = 8, a depth of 4.5 spans z = 5.75 to 10.25. That closes the gap from 6 to 10
  // and overlaps the wall's end.
  obstacle->SetSize({1, 2, 4.5f});
  NavMeshPath path;
  NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path);
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete) << "not before the frame";
  t.Frames(1);
  NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path);
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  // Disabling takes the hole away again, and like carving it takes effect with the next frame.
  obstacle->SetEnabled(false);
  t.Frames(1);
  NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path);
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}

TEST(NavMeshTest, BadSourcesAreRefusedAndTheLevelHasNoNavigation) {
  struct Case {
    const char* what;
    // Breaks one thing in a fresh copy of the level. The lambdas capture nothing, so they convert
    // to plain function pointers.
    void (*spoil)(NavMeshSourceData&);
    const char* error;
  };
  // In the "grid" case, 20 / 0.002 makes 10,000 cells a side, or 100 million in total, which is
  // over the cap. The "degenerate" case puts two corners of a triangle on one point.
  const Case cases[] = {
      {"nan", [](NavMeshSourceData& s) { s.vertices[1].y = std::nanf(""); }, "not finite"},
      {"index", [](NavMeshSourceData& s) { s.triangles[4] = 9999; }, "out of range"},
      {"degenerate", [](NavMeshSourceData& s) { s.vertices[2] = s.vertices[1]; }, "degenerate"},
      {"area", [](NavMeshSourceData& s) { s.areas[0] = 40; }, "area"},
      {"areas", [](NavMeshSourceData& s) { s.areas.pop_back(); }, "area count"},
      {"cell", [](NavMeshSourceData& s) { s.settings.cellSize = 0; }, "cell size"},
      {"grid", [](NavMeshSourceData& s) { s.settings.cellSize = 0.002f; }, "cap"},
      {"empty", [](NavMeshSourceData& s) { s.triangles.clear(); }, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new runtime per case, so neither log lines nor navigation data carry over from the one
    // before.
    TestRuntime t;
    NavMeshSourceData s = Level();
    c.spoil(s);
    EXPECT_FALSE(NavMesh::Load(s));
    EXPECT_TRUE(t.log().Contains("'test-level' refused"));
    EXPECT_TRUE(t.log().Contains(c.error)) << t.log().Dump();
    EXPECT_FALSE(NavMesh::HasData());
    // After a refused load, queries and agents must cope with having no mesh: they report failure.
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::kAllAreas));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path));
    GameObject* go = GameObject::Create("walker");
    EXPECT_FALSE(go->AddComponent<NavMeshAgent>()->isOnNavMesh());
  }
  RuntimeOptions capped;
  // The cap goes into the options before the runtime is created. The unspoiled level is refused
  // this time, so the limit is the only cause, and the message must quote the configured value.
  capped.settings["navigation.maxGridCells"] = "1000";
  TestRuntime t(1.0 / 60.0, capped);
  EXPECT_FALSE(NavMesh::Load(Level()));
  EXPECT_TRUE(t.log().Contains("cap of 1000"));
}

}  // namespace
