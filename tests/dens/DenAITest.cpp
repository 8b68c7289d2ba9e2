// Den agents on a small graph of real scene objects: the graph's points, set-up at the closest
// point with the zone's height offset, the next-point rule, turning and moving, and the logged
// faults of a location without a graph or a point without next points.
#include "dens/DenAI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dens/DenAI_NavPoint.h"
#include "dens/DenAI_NavSystem.h"
#include "dens/DenAINavMesh.h"
#include "dens/HotSpotLocation.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Builds small navigation graphs from real scene objects and drives den agents over them by direct
// calls, without running frames. A test creates points, links them through nextPoints, calls
// CollectPoints and hands the graph to a location. Setup then places an agent on the closest point
// and picks a target, and Step moves it by a given number of seconds. The points must exist before
// CollectPoints is called, as the graph works from the list gathered there.
class DenAITest : public ::testing::Test {
 protected:
  // A member of the fixture, so each test gets its own runtime and its own log to count lines in.
  TestRuntime t_;

  DenAI_NavPoint* Point(DenAI_NavSystem* graph, const std::string& name, Vector3 at) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(graph->transform(), false);
    // The world position is set after the parent, so `at` holds whatever the graph's transform is.
    object->transform()->SetPosition(at);
    return object->AddComponent<DenAI_NavPoint>();
  }
  DenAI_NavSystem* Graph() { return GameObject::Create("Graph")->AddComponent<DenAI_NavSystem>(); }
  HotSpotLocation* Location(const std::string& name, DenAI_NavSystem* graph) {
    auto* location = GameObject::Create(name)->AddComponent<HotSpotLocation>();
    location->denAINavSystem = graph;
    return location;
  }
  DenAI* Agent(Vector3 at) {
    GameObject* object = GameObject::Create("Fish");
    // Setup looks for the closest point from here, so the place where an agent is created decides
    // where it starts.
    object->transform()->SetPosition(at);
    return object->AddComponent<DenAI>();
  }
  // The other fields keep their defaults. The type matters: an AgentInfo left without one is not
  // placed on the graph.
  static DenAI::AgentInfo Fish() {
    DenAI::AgentInfo info;
    info.agentType = DenAI::EAgentType::FISH;
    return info;
  }
};

// Two kinds of object must be left out: a direct child without the component, and a point that
// sits one level deeper under B.
TEST_F(DenAITest, TheGraphCollectsItsDirectChildPointsInOrder) {
  DenAI_NavSystem* graph = Graph();
  DenAI_NavPoint* a = Point(graph, "A", {0, 0, 0});
  GameObject::Create("NoPoint")->transform()->SetParent(graph->transform(), false);
  DenAI_NavPoint* b = Point(graph, "B", {1, 0, 0});
  GameObject* deep = GameObject::Create("Deep");
  deep->transform()->SetParent(b->transform(), false);
  deep->AddComponent<DenAI_NavPoint>();
  graph->CollectPoints();
  ASSERT_EQ(graph->navPoints().size(), 2u);
  EXPECT_EQ(graph->navPoints()[0].get(), a);
  EXPECT_EQ(graph->navPoints()[1].get(), b);
}

// From the origin Near is 2 units away, Second 10, First a little over 10 and Far 20, so the agent
// starts on Near. From (2, 0, 0) to First at (2, 0, 10) the way runs along +z, which is a yaw of
// 0.
TEST_F(DenAITest, SetUpPlacesTheAgentAtTheClosestPointAndFacesTheFirstOfTwoNextPoints) {
  DenAI_NavSystem* graph = Graph();
  DenAI_NavPoint* far = Point(graph, "Far", {20, 0, 0});
  DenAI_NavPoint* near = Point(graph, "Near", {2, 0, 0});
  DenAI_NavPoint* first = Point(graph, "First", {2, 0, 10});
  DenAI_NavPoint* second = Point(graph, "Second", {-10, 0, 0});
  near->nextPoints = {first, second};
  far->nextPoints = {near};
  graph->CollectPoints();
  HotSpotLocation* location = Location("Tank", graph);
  // The next point is a random draw, so several seeds are tried to show that the result is no
  // lucky one.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    Engine::Random::InitState(seed);
    DenAI* agent = Agent({0, 0, 0});
    agent->Setup(Fish(), location);
    EXPECT_EQ(agent->transform()->position(), (Vector3{2, 0, 0}));
    EXPECT_EQ(agent->currentPoint(), first) << "of two next points the last is never drawn";
    EXPECT_NEAR(agent->transform()->eulerAngles().y, 0.0f, 1e-3) << "faces the target";
  }
}

// An agent sinks by 0.2 for each location that follows its own in the zone's list. With three
// locations the first has two after it and gets -0.4, the second -0.2 and the last 0.
TEST_F(DenAITest, AZoneSinksTheAgentsOfItsEarlierLocations) {
  DenAI_NavSystem* graph = Graph();
  Point(graph, "P", {0, 5, 0});
  graph->CollectPoints();
  auto* zone = GameObject::Create("Zone")->AddComponent<HotSpotZone>();
  std::vector<HotSpotLocation*> locations;
  for (const char* name : {"L1", "L2", "L3"}) {
    locations.push_back(Location(name, graph));
    locations.back()->hotSpotZone = zone;
    // The link runs both ways: the location knows its zone, and the zone lists the location.
    // Outside gets only the first half, is not found in the list and so has no offset.
    zone->hotSpotLocations.emplace_back(locations.back());
  }
  HotSpotLocation* outside = Location("Outside", graph);
  outside->hotSpotZone = zone;
  const std::pair<HotSpotLocation*, float> cases[] = {
      {locations[0], -0.4f}, {locations[1], -0.2f}, {locations[2], 0.0f}, {outside, 0.0f}};
  for (const auto& [location, height] : cases) {
    SCOPED_TRACE(location->gameObject()->name());
    DenAI* agent = Agent({0, 0, 0});
    agent->Setup(Fish(), location);
    EXPECT_NEAR(agent->offset().y, height, 1e-5);
    // The offset is added to the point's own height: 5 - 0.4 gives 4.6 for the first location.
    EXPECT_NEAR(agent->transform()->position().y, 5 + height, 1e-5);
  }
}

// From the origin A is 150 away, B 120, and C and D both 3. C wins the tie because D is not
// strictly nearer.
TEST_F(DenAITest, TheClosestPointIsTheFirstStrictlyNearestWithinAHundredUnitsElseTheFirst) {
  DenAI_NavSystem* graph = Graph();
  DenAI_NavPoint* a = Point(graph, "A", {150, 0, 0});
  Point(graph, "B", {0, 0, 120});
  DenAI_NavPoint* c = Point(graph, "C", {0, 0, 3});
  Point(graph, "D", {0, 0, -3});
  graph->CollectPoints();
  HotSpotLocation* location = Location("Tank", graph);
  DenAI* agent = Agent({0, 0, 0});
  DenAI::AgentInfo none;
  agent->Setup(none, location);
  EXPECT_EQ(agent->GetClosestPoint(), c) << "the tie goes to the earlier point";
  // From here B is nearest at 380 units, but no point lies within a hundred. The search then falls
  // back to the first point in the list, not to the nearest one.
  agent->transform()->SetPosition({0, 0, 500});
  EXPECT_EQ(agent->GetClosestPoint(), a) << "none within a hundred units";
  EXPECT_EQ(agent->currentPoint(), nullptr) << "an agent of no kind is not placed";
}

// Covers two faults that are logged and survived. Without a graph the agent has no target and a
// remaining distance of 0. On a point that leads nowhere it keeps that point as its target.
TEST_F(DenAITest, MissingGraphsAndDeadEndsAreLogged) {
  DenAI* agent = Agent({0, 0, 0});
  agent->Setup(Fish(), Location("Empty Tank", nullptr));
  EXPECT_TRUE(t_.log().Contains("_hotSpotLocation.denAINavSystem is NULL for: Empty Tank"));
  EXPECT_EQ(agent->currentPoint(), nullptr);
  EXPECT_EQ(agent->GetRemainingDistance(), 0.0f);

  DenAI_NavSystem* graph = Graph();
  DenAI_NavPoint* end = Point(graph, "DeadEnd", {0, 0, 0});
  graph->CollectPoints();
  DenAI* stuck = Agent({0, 0, 0});
  stuck->Setup(Fish(), Location("Tank", graph));
  EXPECT_TRUE(t_.log().Contains("Bad Nav - NextPoints: DeadEnd"));
  EXPECT_EQ(stuck->currentPoint(), end) << "the point stays the target";
  // The agent already stands on its target, so this step is another arrival. Together with the one
  // in Setup that makes two lines.
  stuck->Step(0.1f);
  EXPECT_EQ(t_.log().Count("Bad Nav - NextPoints: DeadEnd"), 2u) << "logged again on every arrival";
}

// The agent is moved close to Ahead so that the first step switches the target to Behind, which
// lies almost straight back at a yaw of about 177 degrees.
TEST_F(DenAITest, AFacingAgentTurnsOnTheSpotUntilItsTargetIsNoLongerBehindIt) {
  DenAI_NavSystem* graph = Graph();
  DenAI_NavPoint* start = Point(graph, "Start", {0, 0, 0});
  DenAI_NavPoint* ahead = Point(graph, "Ahead", {0, 0, 10});
  // The x of 1 matters: with the agent facing +x after two turns, the target lies slightly to its
  // front. At x 0 it would sit exactly on the border.
  DenAI_NavPoint* behind = Point(graph, "Behind", {1, 0, -10});
  start->nextPoints = {ahead};
  ahead->nextPoints = {behind};
  behind->nextPoints = {ahead};
  graph->CollectPoints();
  DenAI* agent = Agent({0, 0, 0});
  DenAI::AgentInfo info = Fish();
  info.pathDetectionRadius = 0.5f;
  info.speedRotation = 90;  // degrees per second when not interpolated
  info.useLerpingSpeedRotation = false;
  agent->Setup(info, Location("Tank", graph));
  ASSERT_EQ(agent->currentPoint(), ahead);
  agent->transform()->SetPosition({0, 0, 9.8f});  // within the radius: the next update picks Behind
  // 90 degrees per second for half a second allows 45. Facing that way, the target still lies
  // behind, so the agent only turns.
  agent->Step(0.5f);
  EXPECT_EQ(agent->currentPoint(), behind);
  EXPECT_NEAR(agent->transform()->eulerAngles().y, 45.0f, 1e-2) << "at most 45 degrees in half a second";
  EXPECT_EQ(agent->transform()->position(), (Vector3{0, 0, 9.8f})) << "no move while the target is behind";
  EXPECT_EQ(agent->moveSpeed(), 0.0f);
  agent->Step(0.5f);  // 90 degrees: the target is beside it, no longer behind
  EXPECT_NEAR(agent->transform()->eulerAngles().y, 90.0f, 1e-2);
  EXPECT_NEAR(agent->moveSpeed(), 0.5f, 1e-5) << "speeds up by the acceleration";
  // Half a second at the new speed of 0.5 gives 0.25 along +x, the way it faces now, although the
  // target lies towards -z.
  EXPECT_NEAR(agent->transform()->position().x, 0.25f, 1e-4) << "moves along its facing";
}

// With moveInFacingDirection off the agent heads straight for the target.
TEST_F(DenAITest, AStraightAgentMovesAtTheTargetWithoutPassingIt) {
  DenAI_NavSystem* graph = Graph();
  DenAI_NavPoint* start = Point(graph, "Start", {0, 0, 0});
  DenAI_NavPoint* target = Point(graph, "Target", {0, 0, 4});
  start->nextPoints = {target};
  target->nextPoints = {start};
  graph->CollectPoints();
  DenAI* agent = Agent({0, 0, 0});
  DenAI::AgentInfo info = Fish();
  info.moveInFacingDirection = false;
  info.pathDetectionRadius = 0.1f;
  info.acceleration = 10;
  info.speedPosition = 2;
  agent->Setup(info, Location("Tank", graph));
  // An acceleration of 10 for one second would give a speed of 10, but the cap of 2 holds, so it
  // moves 2 units.
  agent->Step(1);
  EXPECT_EQ(agent->transform()->position(), (Vector3{0, 0, 2})) << "speed capped at speedPosition";
  // Three seconds at speed 2 would cover 6 units with only 2 left, so the move ends on the target.
  agent->Step(3);
  EXPECT_EQ(agent->transform()->position(), (Vector3{0, 0, 4})) << "not past the target";
}

// No collider is added here, so the one checked below was set up by the volume's own start.
TEST_F(DenAITest, TheNavVolumeIsATriggerAtLeastOneUnitHighWithItsRendererOff) {
  GameObject* object = GameObject::Create("Nav");
  auto* renderer = object->AddComponent<Engine::MeshRenderer>();
  auto* volume = object->AddComponent<DenAINavMesh>();
  volume->MStart();  // as the managed loop starts it
  ASSERT_NE(volume->boxCollider.get(), nullptr);
  EXPECT_TRUE(volume->boxCollider->isTrigger());
  EXPECT_EQ(volume->boxCollider->size(), (Vector3{1, 1, 1}));
  EXPECT_FALSE(renderer->enabled());
  EXPECT_EQ(volume->navMeshName, "Nav1");
}

}  // namespace
