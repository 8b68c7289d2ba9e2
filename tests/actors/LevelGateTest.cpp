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
