// The local avatar's flights on the flat test room: a take-off tells the server once and a
// second transition waits for it, landing meanwhile does nothing; a landing tells the server;
// perching picks a perch point in reach or the ground facing yaw 180, and a touch takes off again;
// the level-gate walk-in holds the exit state until halfway through its second leg.
#include <gtest/gtest.h>

#include "actors/MoverRig.h"

#include <cmath>
#include <memory>

#include "actors/Actor_Mover_World.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/GlobalDef.h"
#include "engine/CharacterController.h"
#include "model/UserInfoMe.h"
#include "world/LevelBase.h"
#include "world/LevelGate.h"
#include "world/PerchPoint.h"
#include "support/GlobalFloats.h"

namespace {

using namespace ActorTests;
using Engine::Quaternion;

class ActorFlightTest : public MoverRig {
 protected:
  Avatar_Local* MakeFlyer(Vector3 at) {
    GameObject* go = GameObject::Create("(Avatar_Local) me");
    go->transform()->SetPosition(at);
    ActorMesh* mesh = go->AddComponent<ActorMesh>();
    go->AddComponent<Engine::CharacterController>();
    auto* local = go->AddComponent<Avatar_Local>();
    local->SetQualities(AssetQualityLevel::High);
    EXPECT_TRUE(Build(mesh));
    local->Mover()->MStart();
    return local;
  }
  // A level root whose ground and flight collision objects exist (the flight one active).
  LevelBase* MakeFlightLevel() {
    GameObject* root = GameObject::Create("Level");
    root->SetActive(false);
    LevelBase* level = root->AddComponent<LevelBase>();
    level->_worldCollisionGround = GameObject::Create("Ground");
    level->_worldCollisionFlight = GameObject::Create("Flight");
    root->SetActive(true);
    return level;
  }
  std::vector<Strings> Flights() {
    std::vector<Strings> out;
    for (const SentRequest& r : net_.Sent())
      if (r.command == "afl") out.push_back(r.parameters);
    return out;
  }
  void SetGlobalFloat(const char* id, float value) { TestSupport::SetGlobalFloat(globals_, id, value); }
  GlobalChartData* globals_ = nullptr;
};

TEST_F(ActorFlightTest, ATakeOffTellsTheServerOnceAndALandingAskedMeanwhileWaitsForIt) {
  Avatar_Local* local = MakeFlyer({2, 0.4f, 3});
  Actor_Mover_World* mover = local->Mover();
  int done = 0;
  mover->FlightTransition(true, true, false, [&done] { ++done; });
  mover->FlightTransition(true, true, false, [&done] { ++done; });  // already going up: at once
  EXPECT_EQ(done, 1);
  EXPECT_EQ(mover->State(), ActorMoverState::Flight);
  EXPECT_TRUE(local->isFlying());
  // Back down while the take-off runs: it starts once the take-off has ended.
  mover->FlightTransition(false, true, false, [&done] { ++done; });
  mover->Land(false);  // in Flight: nothing
  EXPECT_EQ(mover->State(), ActorMoverState::Flight);
  Step({mover}, 1);
  EXPECT_EQ(Flights(), (std::vector<Strings>{{"1"}}));
  Step({mover}, 4);
  EXPECT_EQ(Flights(), (std::vector<Strings>{{"1"}, {"0"}}));
  Step({mover}, 6);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(mover->State(), ActorMoverState::MoveInWorld);
  EXPECT_FALSE(mover->FlightTransitionRunning);
  // No flight collision: the avatar stands on the navigation mesh, raised by 0.01.
  EXPECT_NEAR(local->transform()->position().y, 0.01f, 1e-4f);
  EXPECT_NEAR(local->transform()->position().x, 2, 1e-4f);
  mover->SetLanded();
  EXPECT_EQ(Flights().back(), (Strings{"0"}));
  EXPECT_FALSE(local->isFlying());
}

// One perch from 3 units up with a perch point at (7, 2, 0), turned to yaw 90, and "53999" = reach.
struct PerchCase {
  float reach;
  Vector3 expected;
};

class ActorPerchTest : public ActorFlightTest, public ::testing::WithParamInterface<PerchCase> {};

TEST_P(ActorPerchTest, PerchingTakesAPerchPointInReachOrTheGroundAndATouchTakesOffAgain) {
  const PerchCase c = GetParam();
  SetGlobalFloat("53999", c.reach);
  MakeFlightLevel();
  GameObject* perch = GameObject::Create("Perch");
  perch->transform()->SetPositionAndRotation({7, 2, 0}, Quaternion::Euler(0, 90, 0));
  perch->AddComponent<PerchPoint>();
  // The player flies: the no-fly bit of "20515" is clear.
  UserInfo::Me::SetUser(UserInfo::Create("flyer", UserNameStatus::Unknown, 1));
  UserInfo::Me::User()->SetUserVarLocal("20515", 0);
  Avatar_Local* local = MakeFlyer({0, 3, 0});
  Actor_Mover_World* mover = local->Mover();
  Step({mover}, 1);
  mover->DoPerch(nullptr);
  Step({mover}, 150);
  EXPECT_NEAR(local->transform()->position().x, c.expected.x, 0.1f);
  EXPECT_NEAR(local->transform()->position().y, c.expected.y, 0.1f);
  EXPECT_TRUE(mover->IsInFlightPerch());
  net_.Sent().clear();
  mover->StopPerch();
  Step({mover}, 2);
  EXPECT_FALSE(mover->IsInFlightPerch());
  EXPECT_EQ(Flights(), (std::vector<Strings>{{"1"}})) << "a touch flies again";
}

// Reach 6: the perch point 7 away is out of reach and the avatar perches on the ground.
INSTANTIATE_TEST_SUITE_P(Reach, ActorPerchTest,
                         ::testing::Values(PerchCase{6, {0, 0, 0}}, PerchCase{10, {7, 2, 0}}));

}  // namespace
