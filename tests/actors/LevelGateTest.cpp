// Leaving through a gate: the local avatar's entry and its conditions (status effects, the
// phantom dimension's question, other colliders), the prize-box gate, the secret-area gate that
// loads at once, and the doors that open for players' avatars only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Actor_Pet.h"
#include "actors/MoverRig.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/LevelDef.h"
#include "data/features/MiniGameDefs.h"
#include "economy/StatusEffectManager.h"
#include "engine/Collider.h"
#include "model/UserInfoMe.h"
#include "ui/framework/QueuedPopup.h"
#include "world/LevelGate.h"

namespace {

using namespace ActorTests;

class LevelGateTest : public MoverRig {
 protected:
  LevelGateTest() {
    levels_ = GameObject::Create("LevelChartData")->AddComponent<LevelChartData>();
    levels_->SetInstance();
    forest_ = std::make_shared<LevelDef>();
    forest_->defID = "90700";
    forest_->levelType = ELevelType::WORLD;
    levels_->CacheDef(forest_);
    me_ = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me_);
    StatusEffectManager::SetInstance(&effects_);
  }
  ~LevelGateTest() override {
    StatusEffectManager::SetInstance(nullptr);
    UserInfo::Me::SetUser(nullptr);
    RoomManager::currentLevelID.reset();
  }
  LevelGate* MakeGate(LevelGateType type, const std::string& level, const std::string& game = "") {
    LevelGate* gate = GameObject::Create("Gate_Forest")->AddComponent<LevelGate>();
    gate->type = type;
    gate->toLevelID = level;
    gate->toMiniGameID = game;
    return gate;
  }

  LevelChartData* levels_ = nullptr;
  std::shared_ptr<LevelDef> forest_;
  std::shared_ptr<UserInfo> me_;
  StatusEffectManager effects_;
};

TEST_F(LevelGateTest, TheLocalAvatarWalkingInLeavesOnceTheGatesConditionsHold) {
  struct Case {
    const char* name;
    const char* currentLevel;
    std::vector<std::string> required, active;
    const char* answer;  // to the phantom dimension's question, or none
    bool localCollider;
    bool leaves;
  };
  const Case cases[] = {
      {"plain gate", "1446", {}, {}, nullptr, true, true},
      {"missing status effect", "1446", {"fx1"}, {}, nullptr, true, false},
      {"status effect held", "1446", {"fx1"}, {"fx1"}, nullptr, true, true},
      {"someone else's collider", "1446", {}, {}, nullptr, false, false},
      {"phantom dimension, yes", LevelGate::kPhantomDimensionLevel, {}, {}, "btn_yes", true, true},
      {"phantom dimension, no", LevelGate::kPhantomDimensionLevel, {}, {}, "btn_no", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomManager::LevelLoads().clear();
    RoomManager::currentLevelID = c.currentLevel;
    forest_->requiredStatusEffects = c.required;
    effects_.active[42] = {c.active.begin(), c.active.end()};
    Avatar_Local* local = MakeLocal(true);
    auto* body = local->gameObject()->AddComponent<Engine::BoxCollider>();
    auto* stranger = GameObject::Create("Stranger")->AddComponent<Engine::BoxCollider>();
    LevelGate* gate = MakeGate(LevelGateType::Teleport, "90700");
    gate->OnTriggerEnter(c.localCollider ? static_cast<Engine::Collider*>(body) : stranger);
    if (c.answer) {
      ASSERT_NE(gate->Confirmation(), nullptr);
      EXPECT_TRUE(RoomManager::LevelLoads().empty()) << "asked first";
      gate->Confirmation()->onClosed(c.answer);
    }
    Step({local->Mover()}, 72);  // 1.2 s: the gate waits 1 s
    EXPECT_EQ(RoomManager::LevelLoads(), c.leaves ? Strings{"90700"} : Strings{});
    EXPECT_EQ(local->Mover()->State() == ActorMoverState::WorldExitTransitionNoSync, c.leaves);
    Engine::Object::DestroyImmediate(gate->gameObject());
    Engine::Object::DestroyImmediate(local->gameObject());
  }
}

// The walk into a gate from the air at 7 units a second (global "54001"): first to below the gate's
// flying-icon point, then toward the gate; the avatar is in WorldExitTransition on the network
// queue until the frame in which the second leg is half done, when the gate's exit starts and
// the avatar is back in MoveInWorld.
TEST_F(LevelGateTest, AWalkInAtSevenUnitsASecondLeavesWhenTheSecondLegIsHalfDone) {
  RoomManager::LevelLoads().clear();
  RoomManager::currentLevelID = "1446";
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  LevelGate* gate = MakeGate(LevelGateType::Teleport, "90700");
  gate->transform()->SetPosition({0, 1, 10});
  GameObject* attach = GameObject::Create("IconPoint");
  attach->transform()->SetParent(gate->transform(), false);
  attach->transform()->SetLocalPosition({0, 0, -2.5f});
  gate->flyingIconAttach = attach->transform();
  Step({mover}, 2);
  mover->TransitionToLevelGate(gate);
  // 7.5 units to (0, 0, 7.5) in steps of 7/60, then 2.53 units on toward (0, 0, 10).
  int frames = 0;
  float lastZ = 0;
  while (mover->State() == ActorMoverState::WorldExitTransition && frames < 200) {
    EXPECT_EQ(mover->NavType(), ActorMoverNavType::NetworkQueue) << "frame " << frames;
    lastZ = local->transform()->position().z;
    Step({mover});
    ++frames;
  }
  // Back in MoveInWorld on its own nav type, the gate's exit at once walks the avatar out.
  EXPECT_EQ(mover->State(), ActorMoverState::WorldExitTransitionNoSync);
  EXPECT_EQ(mover->NavType(), ActorMoverNavType::StandardPathFind);
  EXPECT_GE(frames, 75);
  EXPECT_LE(frames, 78);
  EXPECT_LT(lastZ, 8.7334f) << "short of the second leg's half the frame before";
  const float z = local->transform()->position().z;
  EXPECT_GE(z, 8.7333f);
  EXPECT_LE(z, 8.86f);
  Step({mover}, 72);  // the exit's 1 s
  EXPECT_EQ(RoomManager::LevelLoads(), Strings{"90700"});
  RoomManager::LevelLoads().clear();
}

TEST_F(LevelGateTest, APrizeBoxGateOpensThePrizeBoxAndASecretAreaGateLoadsAtOnce) {
  auto* games = GameObject::Create("MiniGameChartData")->AddComponent<MiniGameChartData>();
  games->SetInstance();
  auto box = std::make_shared<MiniGameDef>();
  box->defID = LevelGate::kPrizeBoxGame;
  box->levelRef = "90700";
  games->CacheDef(box);
  MakeLocal(true);
  LevelGate* prize = MakeGate(LevelGateType::Teleport, "", LevelGate::kPrizeBoxGame);
  prize->LoadLevel();
  EXPECT_EQ(RoomManager::MinigameLoads(), Strings{LevelGate::kPrizeBoxGame});
  EXPECT_TRUE(RoomManager::LevelLoads().empty());

  LevelGate* secret = MakeGate(LevelGateType::SecretAreaTeleport, "90700");
  secret->ExitToLevel(5);
  net_.t().Frames(1);
  EXPECT_EQ(RoomManager::LevelLoads(), Strings{"90700"});

  LevelGate* nowhere = MakeGate(LevelGateType::Teleport, "");
  nowhere->LoadLevel();
  EXPECT_EQ(net_.t().log().Count("LevelDef is NULL. Unable to load level []"), 1u);
}

TEST_F(LevelGateTest, DoorsOpenForPlayersAvatarsByHorizontalDistanceOnly) {
  LevelGate* gate = MakeGate(LevelGateType::Teleport, "90700");
  GameObject* door = GameObject::Create("Door");
  gate->doors.push_back({Engine::Ref<GameObject>(door), 90, 0.5f});
  // A pet right at the gate does not open it.
  auto* pet = GameObject::Create("(Pet) rex")->AddComponent<Actor_Pet>();
  AvatarManager::RegisterAvatar(pet);
  gate->MUpdate();
  EXPECT_FALSE(gate->DoorsOpen());
  // Another player's avatar at a squared horizontal distance of exactly 50, high above.
  Avatar_Network* ann = MakeRemote(12, {5, 30, 5});
  AvatarManager::RegisterAvatar(ann);
  gate->MUpdate();
  EXPECT_TRUE(gate->DoorsOpen());
  for (int i = 0; i < 40; ++i) net_.t().Frames(1);
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 90, 0.01f);
  ann->transform()->SetPosition({5.1f, 0, 5});
  gate->MUpdate();
  EXPECT_FALSE(gate->DoorsOpen());
}

}  // namespace
