// The offline fake server's fantasy animal: the setting's animal joins the account, its traits
// and upgrades read from its avatar-list record, dressed in the player's items of the named defs
// ("ilc"), once the time of "fakeServerFantasyFrom" has passed after the first join; a malformed
// setting gives nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/LoadingManager.h"
#include "data/charts/AvatarChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "actors/ActorMeshShaderOverrideType.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/XtRouter.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;

Engine::RuntimeOptions FantasyOptions(const char* animal, const char* from) {
  Engine::RuntimeOptions options;
  options.settings = {{"fakeServerFantasyAnimal", animal}, {"fakeServerFantasyFrom", from}};
  return options;
}

class FakeServerFantasyTest : public ::testing::Test {
 protected:
  explicit FakeServerFantasyTest(const char* animal = "84336:85375=85502&broken:74804&80707:707&708",
                                 const char* from = "5")
      : net_(false, 0.25, TestSupport::NetHarness::Server::Live, FantasyOptions(animal, from)) {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    auto* animals = Engine::GameObject::Create("animals")->AddComponent<AvatarChartData>();
    animals->SetInstance();
    auto unicorn = std::make_shared<AvatarDef>();
    unicorn->defID = "84336";
    unicorn->isFantasy = true;
    animals->CacheDef(unicorn);
    me_ = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me_);
    auto bags = std::make_shared<AvatarAccessoryDef>();
    bags->defID = "707";
    auto item = std::make_shared<ClothingInfo>(bags, "-1", "-1", "-1", "-1");
    item->invId = 41;
    me_->AddItemToInventory(item, InventoryType::AvatarAccessory);
    FakeServerManager::levelByName = [](const std::string& name) {
      auto def = std::make_shared<LevelDef>();
      def->defID = name;
      def->levelType = ELevelType::WORLD;
      return def;
    };
    Xt::XtRouter::FindRoute("ilc");  // the table is built first, then these routes replace its own
    for (const char* code : {"ilc", "rj"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(f); },
                             &Xt::ShouldQueue::Never);
  }
  ~FakeServerFantasyTest() override {
    FakeServerManager::levelByName = nullptr;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  // Runs the fake server's updates for that long; the replies of those frames.
  std::vector<Xt::XtRouter::FieldsPtr> Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.25) {
      net_.t().Frames(1);
      net_.fakeServer().MUpdate();
    }
    return std::move(replies_);
  }

  TestSupport::NetHarness net_;
  std::shared_ptr<UserInfo> me_;
  std::vector<Xt::XtRouter::FieldsPtr> replies_;
};

TEST_F(FakeServerFantasyTest, TheAnimalComesAfterItsTimeWithItsTraitsUpgradesAndClothes) {
  EXPECT_TRUE(Run(6).empty()) << "nothing before the first join";
  net_.fakeServer().MakeRequest("rj", {"1446"}, true, false, false);
  std::vector<Xt::XtRouter::FieldsPtr> replies = Run(1);
  ASSERT_EQ(replies.size(), 2u) << "the join and the animal's clothes";
  EXPECT_EQ((*replies[0])[0], "rj");
  EXPECT_EQ(*replies[1], (Fields{"ilc", "1", "1", "kid", "1", "0", "41"})) << "only the item the player holds";

  // A new animal of the account, gold and star-horned (the readable trait only), in the bags.
  const auto animal = me_->GetAvatarByInvId(1);
  ASSERT_NE(animal, nullptr);
  EXPECT_EQ(animal->defID(), "84336");
  EXPECT_TRUE(animal->hasUpgrade("74804"));
  EXPECT_TRUE(animal->hasUpgrade("80707"));
  EXPECT_EQ(animal->Attributes, (ActorInfo::AttributeMap{{"85375", "85502"}}));
  EXPECT_EQ(animal->MaterialOverrideType(true), ActorMeshShaderOverrideType::Gold);
  ClothingChangedListMessage dressed(replies[1]);
  EXPECT_TRUE(animal->IsEquipped(41));
  EXPECT_TRUE(Run(10).empty()) << "given once";
}

class FakeServerFantasyMalformedTest : public FakeServerFantasyTest {
 protected:
  FakeServerFantasyMalformedTest() : FakeServerFantasyTest("84336:85375=85502", "0") {}
};

TEST_F(FakeServerFantasyMalformedTest, AMalformedSettingGivesNothing) {
  net_.fakeServer().MakeRequest("rj", {"1446"}, true, false, false);
  EXPECT_EQ(Run(2).size(), 1u) << "the join only";
  EXPECT_FALSE(net_.fakeServer().GiveFantasyAnimal());
  EXPECT_TRUE(me_->AvatarList().empty());
}

}  // namespace
