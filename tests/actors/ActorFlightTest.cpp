// The local avatar's flights on the flat test room: a take-off tells the server once and a
// second transition waits for it, landing meanwhile does nothing; a landing tells the server;
// perching picks a perch point in reach or the ground facing yaw 180, and a touch takes off again;
// the level-gate walk-in holds the exit state until halfway through its second leg. The perch
// points of a placed accessory answer touches by their perch type: a walk and the perch action,
// a flight onto the point, a hop between points while perched, or nothing.
#include <gtest/gtest.h>

#include "actors/MoverRig.h"

#include <cmath>
#include <memory>

#include "actors/Actor_Mover_World.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/GlobalDef.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "model/UserInfoMe.h"
#include "world/LevelBase.h"
#include "world/LevelGate.h"
#include "world/Touchable.h"
#include "world/interactive/PerchPoint.h"
#include "world/interactive/Perchable.h"
#include "world/levels/LocalAvatarDistanceCheck.h"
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

// The perches of a placed accessory and their touches: the local player is a walking animal
// ("101") or a flying one ("117"), the action chart has the perch action "1855".
class PerchPointTest : public ActorFlightTest {
 protected:
  PerchPointTest() {
    // A floor on the world collision, so that walkers do not fall and get rescued.
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(31);
    auto* box = floor->AddComponent<Engine::BoxCollider>();
    box->SetCenter({0, -0.5f, 0});
    box->SetSize({40, 1, 40});
    animals_ = GameObject::Create("animals")->AddComponent<AvatarChartData>();
    animals_->SetInstance();
    for (const auto& [id, env] : {std::pair{"101", EnvironmentType::Land}, std::pair{"117", EnvironmentType::HybridFlying}}) {
      auto def = std::make_shared<AvatarDef>();
      def->defID = id;
      def->environmentType = env;
      animals_->CacheDef(def);
    }
    actions_ = GameObject::Create("actions")->AddComponent<AvatarActionChartData>();
    actions_->SetInstance();
    for (const char* id : {"1855", "18637"}) {
      auto def = std::make_shared<AvatarActionDef>();
      def->defID = id;
      def->animationName = std::string("Action_") + id;
      actions_->CacheDef(def);
    }
  }
  void Player(bool flies) {
    UserInfo::Me::SetUser(UserInfo::Create("percher", UserNameStatus::Unknown, 1));
    UserInfo::Me::User()->SetUserVarLocal("20515", 0);
    UserInfo::Me::User()->CurrentAvInfo = AvatarInfo::CreateDefault(AvatarChartData::GetDefWithDefID(flies ? "117" : "101"));
  }
  // A bench with two seats 1.5 up (beyond the walk's 1-unit snap to the navigation mesh), a pet seat and a leg, of perch type `type`; started.
  Perchable* MakeBench(Perchable::EPerchType type, Vector3 at) {
    GameObject* bench = GameObject::Create("Bench");
    bench->transform()->SetPosition(at);
    auto child = [](GameObject* parent, const char* name, Vector3 local) {
      GameObject* go = GameObject::Create(name);
      go->transform()->SetParent(parent->transform(), false);
      go->transform()->SetLocalPosition(local);
      return go;
    };
    child(bench, "Seat_Attach01", {1, 1.5f, 0});
    GameObject* frame = child(bench, "Frame", {});
    child(frame, "seat_attach02", {-1, 1.5f, 0})->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 90, 0));
    child(bench, "Pet_Attach", {0, 1.5f, 0});
    child(bench, "Leg", {0, 0, 0});
    auto* perchable = bench->AddComponent<Perchable>();
    perchable->perchType = type;
    perchable->MStart();
    for (const auto& node : perchable->perches())
      if (PerchPoint* point = node->gameObject()->GetComponent<PerchPoint>()) point->MStart();
    return perchable;
  }
  static PerchPoint* Seat(Perchable* bench, size_t i) {
    return bench->perches().at(i)->gameObject()->GetComponent<PerchPoint>();
  }
  // Touches the seat as the touch manager does, through its Touchable.
  static void Touch(PerchPoint* seat) { seat->gameObject()->GetComponent<Touchable>()->TouchStart(); }

  AvatarChartData* animals_ = nullptr;
  AvatarActionChartData* actions_ = nullptr;
};

TEST_F(PerchPointTest, ABenchListsItsPetSeatApartAndGivesEveryOtherSeatATouchablePerchPoint) {
  Perchable* bench = MakeBench(Perchable::EPerchType::GROUND, {0, 0, 5});
  std::vector<std::string> pets, all;
  for (const auto& t : bench->petperches()) pets.push_back(t->gameObject()->name());
  for (const auto& t : bench->allPerches()) all.push_back(t->gameObject()->name());
  EXPECT_EQ(pets, (Strings{"Pet_Attach"}));
  EXPECT_EQ(all, (Strings{"Pet_Attach", "Seat_Attach01", "seat_attach02"}));
  ASSERT_EQ(bench->perches().size(), 2u);
  EXPECT_EQ(bench->allPerches()[0]->gameObject()->GetComponent<PerchPoint>(), nullptr) << "a pet seat gets no point";
  for (size_t i = 0; i < 2; ++i) {
    PerchPoint* seat = Seat(bench, i);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->_perchType, Perchable::EPerchType::GROUND);
    auto* sphere = seat->gameObject()->GetComponent<Engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), 0.6f);
    const Touchable* touchable = seat->gameObject()->GetComponent<Touchable>();
    ASSERT_NE(touchable, nullptr);
    EXPECT_EQ(touchable->UsesTouchLayerID(), "34326");
    EXPECT_FALSE(touchable->isSelectable);
    EXPECT_EQ(seat->gameObject()->layer(), 12) << "InteractableCollision";
    EXPECT_EQ(seat->_distanceScript.get(), nullptr);
  }
}

TEST_F(PerchPointTest, AHiddenColliderWorksOnlyWhileTheLocalAvatarIsNear) {
  GameObject* node = GameObject::Create("Rock_Attach");
  node->transform()->SetPosition({0, 1, 0});
  auto* point = node->AddComponent<PerchPoint>();
  point->hideColliderWhenActorNotClose = true;
  point->MStart();
  ASSERT_NE(point->_distanceScript.get(), nullptr);
  EXPECT_FLOAT_EQ(point->_distanceScript->distanceToCheck, 3);
  Avatar_Local* local = MakeFlyer({0, 0, 0});
  struct Case {
    Vector3 avatar;
    bool enabled;
  } cases[] = {{{3.5f, 1, 0}, false}, {{2.5f, 1, 0}, true}, {{0, 1, 3.5f}, false}, {{0, 3.9f, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.avatar.x << " " << c.avatar.y << " " << c.avatar.z);
    local->transform()->SetPosition(c.avatar);
    point->_distanceScript->MUpdate();
    point->MUpdate();
    for (const auto& collider : point->_colliders) EXPECT_EQ(collider->enabled(), c.enabled);
  }
}

// A touch on a seat of each perch type, by a walking or a flying player, in a level with or
// without flight collision: ignored, or a walk to the seat followed by the perch action there.
struct PerchTouchCase {
  Perchable::EPerchType type;
  bool flies;
  bool flightLevel;
  bool walksAndPerches;
};

class PerchTouchTest : public PerchPointTest, public ::testing::WithParamInterface<PerchTouchCase> {};

TEST_P(PerchTouchTest, ATouchIsIgnoredOrWalksToTheSeatAndPerches) {
  const PerchTouchCase c = GetParam();
  if (c.flightLevel) {
    LevelBase* level = MakeFlightLevel();
    level->_worldCollisionFlight->SetActive(false);  // walking on the ground collision
  }
  Player(c.flies);
  Perchable* bench = MakeBench(c.type, {0, 0, 5});
  Avatar_Local* local = MakeFlyer({0, 0, 0});
  Actor_Mover_World* mover = local->Mover();
  Step({mover}, 2);  // the touchables bind their handlers
  TakeMoves();
  Touch(Seat(bench, 0));  // Seat_Attach01 at (1, 1.5, 5), yaw 0
  Step({mover}, 300);
  const std::vector<Strings> sent = TakeMoves();
  if (!c.walksAndPerches) {
    EXPECT_TRUE(sent.empty());
    EXPECT_NEAR(local->transform()->position().z, 0, 1e-3f);
    return;
  }
  ASSERT_FALSE(sent.empty());
  // Held while walking, the action goes out where the walk ends, on the navigation mesh.
  EXPECT_EQ(sent.back(), (Strings{"5", "1", "0", "5", "0", "1855"}));
  EXPECT_NEAR(local->transform()->position().x, 1, 0.1f);
  EXPECT_NEAR(local->transform()->position().z, 5, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PerchTouchTest,
    ::testing::Values(PerchTouchCase{Perchable::EPerchType::GROUND, true, true, false},
                      PerchTouchCase{Perchable::EPerchType::GROUND, false, false, true},
                      PerchTouchCase{Perchable::EPerchType::FLIGHT, true, false, false},
                      PerchTouchCase{Perchable::EPerchType::FLIGHT, false, true, false},
                      PerchTouchCase{Perchable::EPerchType::ALL, false, false, true},
                      PerchTouchCase{Perchable::EPerchType::ALL, true, true, true}));

TEST_F(PerchPointTest, ATouchWhilePerchedHopsToTheTouchedSeat) {
  MakeFlightLevel();
  Player(true);
  Perchable* bench = MakeBench(Perchable::EPerchType::FLIGHT, {0, 0, 3});
  Avatar_Local* local = MakeFlyer({0, 3, 0});
  Actor_Mover_World* mover = local->Mover();
  Step({mover}, 2);
  Touch(Seat(bench, 0));  // flying on the flight mesh: straight onto the seat at (1, 1.5, 3)
  Step({mover}, 150);
  EXPECT_TRUE(mover->IsInFlightPerch());
  EXPECT_EQ(mover->State(), ActorMoverState::Flight);
  EXPECT_NEAR(local->transform()->position().x, 1, 0.05f);
  TakeMoves();
  Touch(Seat(bench, 1));  // seat_attach02 at (-1, 1.5, 3), yaw 90
  Step({mover}, 120);
  EXPECT_NEAR(local->transform()->position().x, -1, 0.05f);
  EXPECT_NEAR(local->transform()->position().y, 1.5f, 0.05f);
  EXPECT_TRUE(mover->IsInFlightPerch()) << "a hop stays perched";
  const std::vector<Strings> sent = TakeMoves();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), (Strings{"5", "-1", "1.5", "3", "90", "1855"}));
}

}  // namespace
