// Flight rules: the level's ground and flight collision objects, who may fly, the no-fly choice
// sent to the server and landing spots inside level gates.
#include "world/FlyingUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/PetChartData.h"
#include "data/charts/UserVarsChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ListDef.h"
#include "data/features/InterfaceDefs.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"
#include "world/LevelBase.h"

namespace {

using Engine::GameObject;

// Sets just the id and the environment; an animal counts as flying when its environmentType is
// Air, so Land stands for the animals that must stay on the ground.
std::shared_ptr<AvatarDef> Animal(const char* id, bool flies) {
  auto def = std::make_shared<AvatarDef>();
  def->defID = id;
  def->environmentType = flies ? EnvironmentType::Air : EnvironmentType::Land;
  return def;
}

class FlyingUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    animals_ = GameObject::Create("animals")->AddComponent<AvatarChartData>();
    animals_->SetInstance();
    pets_ = GameObject::Create("pets")->AddComponent<PetChartData>();
    pets_->SetInstance();
    auto* vars = GameObject::Create("vars")->AddComponent<UserVarsChartData>();
    vars->SetInstance();
    auto noFly = std::make_shared<UserVarDef>();
    // NoFlyChoiceIsSentToTheServer expects this same id as the first parameter of the request.
    noFly->defID = "20515";
    vars->CacheDef(noFly);
    user_ = std::make_shared<UserInfo>("me");
    UserInfo::Me::SetUser(user_);
    level_ = GameObject::Create("level")->AddComponent<LevelBase>();
    ground_ = GameObject::Create("ground");
    flight_ = GameObject::Create("flight");
    // Both hooks read the fixture's fields when they are called, so a test may change actor_ or
    // playsAsPet_ after SetUp and the next CanFly sees it.
    FlyingUtils::Env().localAvatarActor = [this] { return actor_; };
    FlyingUtils::Env().playsAsPet = [this](ActorBase*) { return playsAsPet_; };
  }
  void TearDown() override {
    // The hooks capture this fixture and the environment outlives it, so they must be dropped here
    // or a later call would reach a destroyed object.
    FlyingUtils::Env() = {};
    UserInfo::Me::Clear();
  }
  // SetUp creates both objects but leaves them off the level, so that a test can choose which ones
  // the level knows. A test of a level with flight has to call this first.
  void BothObjects() {
    level_->_worldCollisionGround = ground_;
    level_->_worldCollisionFlight = flight_;
  }
  // Gives the user a current animal and a current pet whose flying abilities are set
  // independently. Flying and walking defs have different ids (10 and 11 for animals, 20 and 21
  // for pets), so repeated calls with other flags do not replace a cached def with one of the
  // opposite kind.
  void Player(bool avatarFlies, bool petFlies) {
    const auto animal = Animal(avatarFlies ? "10" : "11", avatarFlies);
    const auto pet = Animal(petFlies ? "20" : "21", petFlies);
    animals_->CacheDef(animal);
    pets_->CacheDef(pet);
    user_->CurrentAvInfo = AvatarInfo::CreateDefault(animal);
    auto petInfo = std::make_shared<PetInfo>(pet);
    petInfo->setDefID(pet->defID);
    user_->SetCurrentPetInfoPrimary(petInfo);
    // The actor is created once and kept over later calls, because the table test calls Player for
    // each row.
    if (!actor_) actor_ = GameObject::Create("avatar")->AddComponent<ActorBase>();
  }

  TestSupport::NetHarness net_;
  std::shared_ptr<UserInfo> user_;
  AvatarChartData* animals_ = nullptr;
  PetChartData* pets_ = nullptr;
  LevelBase* level_ = nullptr;
  GameObject* ground_ = nullptr;
  GameObject* flight_ = nullptr;
  ActorBase* actor_ = nullptr;
  bool playsAsPet_ = false;
};

// Both animals can fly here, so the refusal comes from the level alone. Without a flight object on
// the level the switch must not turn the ground off, or the player would have nothing to stand on;
// flight_ stays active because the level does not know it.
TEST_F(FlyingUtilsTest, LevelWithOnlyGroundCollisionCannotFly) {
  level_->_worldCollisionGround = ground_;
  Player(true, true);
  EXPECT_FALSE(FlyingUtils::FlightCollisionValid());
  EXPECT_FALSE(FlyingUtils::CanFly());
  FlyingUtils::EnableFlightCollision(true);
  EXPECT_TRUE(ground_->activeSelf());
  EXPECT_TRUE(flight_->activeSelf());
  EXPECT_FALSE(FlyingUtils::FlightCollisionActive());
}

// The two switches mirror each other: turning flight collision off turns the ground on, and
// turning ground collision on turns flight off. After each call just one of the objects is active.
TEST_F(FlyingUtilsTest, SwitchesActivateOneCollisionObject) {
  BothObjects();
  FlyingUtils::EnableFlightCollision(false);
  EXPECT_TRUE(ground_->activeSelf());
  EXPECT_FALSE(flight_->activeSelf());
  EXPECT_FALSE(FlyingUtils::FlightCollisionActive());
  FlyingUtils::EnableFlightCollision(true);
  EXPECT_FALSE(ground_->activeSelf());
  EXPECT_TRUE(FlyingUtils::FlightCollisionActive());
  FlyingUtils::EnableGroundCollision(true);
  EXPECT_TRUE(ground_->activeSelf());
  EXPECT_FALSE(FlyingUtils::FlightCollisionActive());
}

// The ability is taken from whichever animal is being played: the pet's when asPet is set, the
// avatar's otherwise. In the first row a walking avatar played as a flying pet may fly; in the
// second the same pair played as the avatar may not.
TEST_F(FlyingUtilsTest, CanFlyFollowsTheAnimalPlayedOnAFlightLevel) {
  BothObjects();
  struct Case {
    bool asPet, avatarFlies, petFlies, canFly;
  } cases[] = {{true, false, true, true},
               {false, false, true, false},
               {false, true, false, true},
               {true, true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asPet << c.avatarFlies << c.petFlies);
    Player(c.avatarFlies, c.petFlies);
    playsAsPet_ = c.asPet;
    EXPECT_EQ(FlyingUtils::CanFly(), c.canFly);
  }
  actor_ = nullptr;
  EXPECT_FALSE(FlyingUtils::CanFly()) << "no actor in the world";
}

TEST_F(FlyingUtilsTest, DefTests) {
  EXPECT_TRUE(FlyingUtils::IsFlyingAvatar(Animal("1", true)));
  EXPECT_FALSE(FlyingUtils::IsFlyingAvatar(Animal("1", false)));
  EXPECT_FALSE(FlyingUtils::IsFlyingAvatar(std::shared_ptr<AvatarDef>()));
  // An id that no chart knows gives false instead of an error, for animals and pets alike.
  EXPECT_FALSE(FlyingUtils::IsFlyingAvatar("987654", false));
  EXPECT_FALSE(FlyingUtils::IsFlyingAvatar("987654", true));
  // The second argument picks the chart: true looks among the pets, false among the animals. Id 30
  // is cached as a pet only, so the same id gives two answers.
  pets_->CacheDef(Animal("30", true));
  EXPECT_TRUE(FlyingUtils::IsFlyingAvatar("30", true));
  EXPECT_FALSE(FlyingUtils::IsFlyingAvatar("30", false)) << "not in the animal chart";
}

// The result follows the order of the list's refs. Of 31, 32, 33 and 34, the second drops out for
// its platform restriction and the third because it lives on land, which leaves 31 and 34.
TEST_F(FlyingUtilsTest, FlyingAnimalsOfTheShopListThatCanBeBoughtInShopOrder) {
  auto* lists = GameObject::Create("lists")->AddComponent<ListChartData>();
  lists->SetInstance();
  auto shop = std::make_shared<ListDef>();
  shop->defID = "18723";
  shop->refs = {"31", "32", "33", "34"};
  lists->CacheDef(shop);
  auto owl = Animal("31", true);
  auto iosOnly = Animal("32", true);
  iosOnly->specificOS = SpecificOS::iOS;
  auto wolf = Animal("33", false);
  auto bat = Animal("34", true);
  for (const auto& def : {owl, iosOnly, wolf, bat}) animals_->CacheDef(def);
  const auto flying = FlyingUtils::GetAvailableFlyingAvatarList();
  ASSERT_EQ(flying.size(), 2u);
  EXPECT_EQ(flying[0]->defID, "31");
  EXPECT_EQ(flying[1]->defID, "34");
  // With the animal chart gone the ids can no longer be resolved, and the list must come back
  // empty rather than fail.
  Engine::Object::DestroyImmediate(animals_->gameObject());
  EXPECT_TRUE(FlyingUtils::GetAvailableFlyingAvatarList().empty());
}

TEST_F(FlyingUtilsTest, NoFlyChoiceIsSentToTheServer) {
  FlyingUtils::PlayerEnabledNoFlyMode(true);
  // Must stop the test when nothing was sent, since back() on an empty list is undefined.
  ASSERT_FALSE(net_.Sent().empty());
  const SentRequest& r = net_.Sent().back();
  EXPECT_EQ(r.command, "zs");
  // Only the first three parameters are compared, so more may follow them; the size check keeps
  // the iterator range below within bounds.
  ASSERT_GE(r.parameters.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(r.parameters.begin(), r.parameters.begin() + 3),
            (std::vector<std::string>{"20515", "21", "1"}));
}

TEST_F(FlyingUtilsTest, LandingInsideAGateCollider) {
  auto* gate = GameObject::Create("gate")->AddComponent<Engine::BoxCollider>();
  gate->transform()->SetPosition({10, 0, 0});
  // The null entry comes first, so the search has to step over it to reach the real gate.
  Engine::Collider* const gates[] = {nullptr, gate};
  // An empty gate list contains no point, even one at the gate's own centre.
  EXPECT_FALSE(FlyingUtils::LandingAreaIsInLevelGate({}, {10, 0, 0}));
  EXPECT_TRUE(FlyingUtils::LandingAreaIsInLevelGate(gates, {10.2f, 0.1f, 0}));
  EXPECT_FALSE(FlyingUtils::LandingAreaIsInLevelGate(gates, {12, 0, 0}));
}

}  // namespace
