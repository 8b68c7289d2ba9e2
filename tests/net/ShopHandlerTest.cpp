// Store replies routed as lines through the router: what reaches the bus and in which order, and
// what the cart checkout leaves in the player model.
#include "net/handlers/ShopHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/PurchasableDef.h"
#include "engine/GameObject.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/ModelFixture.h"
#include "net/replies/XtRouter.h"
#include "net/replies/store/StoreMessages.h"
#include "support/client/NetHarness.h"
#include "util/InvariantNumber.h"

namespace {

using Lines = std::vector<std::string>;

// Runs replies through the real router against a model with a logged-in user, and records what
// reaches the bus as short text lines. The defs 500, 501 and 600 are the only store items it adds.
class ShopHandlerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    for (const char* id : {"500", "501"}) AddStoreDef(id, InventoryType::AvatarAccessory);
    AddStoreDef("600", InventoryType::DenAccessory);
    me_ = LogInAs("me");
    for (const char* key : {"Network.$cx", "Network.$bb", "Network.ess", "Network.cu", "ShoppingCartPurchaseMessage"})
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) { Record(m); }));
  }
  // The base class goes last, the reverse of SetUp, so the loading manager is taken down while the
  // model is still in place.
  void TearDown() override {
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }

  // A store item needs an entry in both tables under the same id: the def itself and the traits
  // that give its inventory kind.
  void AddStoreDef(const std::string& id, InventoryType kind) {
    auto def = std::make_shared<PurchasableDef>();
    def->defID = id;
    defs_[id] = def;
    traits_[id] = {.kind = kind, .colorSets = {{"1", "2", "3", "4"}}};
  }
  // Turns each message into one line: its event id, then the amount and currency number for a
  // balance, then ok or failed if the message reports success. A balance of 150 in currency 0
  // becomes "Network.cu 150 0". A checkout is also copied whole, because its line alone shows none
  // of its contents.
  void Record(IMessage& m) {
    std::string line = m.EventId();
    if (const auto* plain = dynamic_cast<const Message*>(&m); plain && line == "Network.cu")
      line += " " + Invariant::ToString(plain->GetParam<int32_t>("currencyBalance")) + " " +
              Invariant::ToString(static_cast<int32_t>(plain->GetParam<CurrencyType>("currencyType")));
    if (const auto* success = dynamic_cast<const ISuccessMessage*>(&m)) line += success->Success() ? " ok" : " failed";
    if (auto* cart = dynamic_cast<ShoppingCartPurchaseMessage*>(&m)) lastCart_ = *cart;
    posts_.push_back(std::move(line));
  }
  // Takes the same path as a line from the server: split into fields, then handed to the router,
  // which picks the handler by the command.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  Lines posts_;
  std::optional<ShoppingCartPurchaseMessage> lastCart_;
};

// In the first line, success 1 is followed by pairs of amount and currency, 150 of 0 and 20 of 1,
// and each pair is posted after the reply itself. A failed reply posts only itself, even when
// balances follow it. For these commands only "1" means success; "2" and "true" do not.
TEST_F(ShopHandlerTest, BalancesFollowTheirPayloadOnlyOnSuccess) {
  struct Case {
    const char* line;
    Lines posts;
  };
  const std::vector<Case> cases{
      {"$cx%-1%1%150%0%20%1", {"Network.$cx ok", "Network.cu 150 0", "Network.cu 20 1"}},
      {"$cx%-1%2%150%0%20%1", {"Network.$cx failed"}},
      {"$cx%-1%0", {"Network.$cx failed"}},
      {"$bb%-1%1%75%1", {"Network.$bb ok", "Network.cu 75 1"}},
      {"$bb%-1%true%75%1", {"Network.$bb failed"}},
      {"ess%-1%1", {"Network.ess ok"}},
      {"ess%-1%2", {"Network.ess failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    posts_.clear();
    Arrive(c.line);
    EXPECT_EQ(posts_, c.posts);
  }
}

TEST_F(ShopHandlerTest, ACheckoutSetsTheBalancesAndAddsTheItemsInWireOrder) {
  // Success "2"; currencies (0, 80), (1, 9); no pet accessories; avatar accessories 500 (id 9,
  // colour 0, no custom data) and 501 (id 10, colour 0, custom data 3 "blue", 1 "x"); den item 600
  // (id 11); no potions.
  Arrive("$sc%-1%2%2%0%80%1%9%0%2%500%9%0%0%501%10%0%2%3%blue%1%x%1%600%11%0%0");
  // The checkout writes the balances straight into the model and posts no Network.cu line, unlike
  // $cx and $bb.
  EXPECT_EQ(posts_, Lines{"ShoppingCartPurchaseMessage"});
  ASSERT_TRUE(lastCart_.has_value());
  ASSERT_EQ(lastCart_->itemData.size(), 3u);
  EXPECT_FALSE(lastCart_->itemData[0].customData.has_value()) << "a count of 0 is no table at all";
  ASSERT_TRUE(lastCart_->itemData[1].customData.has_value());
  // Copied to a vector so that the comparison includes the order: key 3 stays before key 1 as on
  // the wire, not sorted.
  std::vector<std::pair<int32_t, std::string>> custom(lastCart_->itemData[1].customData->begin(),
                                                      lastCart_->itemData[1].customData->end());
  EXPECT_EQ(custom, (std::vector<std::pair<int32_t, std::string>>{{3, "blue"}, {1, "x"}}));
  // The checkout's pairs name the currency first and the amount second, the other way round from
  // $cx: 0, 80 gives 80 gems.
  EXPECT_EQ(UserInfo::Me::GetBalance(CurrencyType::Gems), 80);
  EXPECT_EQ(UserInfo::Me::GetBalance(CurrencyType::Sapphires), 9);
  std::vector<int32_t> clothing;
  for (const auto& item : me_->avatarAccessories()) clothing.push_back(item->invId);
  EXPECT_EQ(clothing, (std::vector<int32_t>{9, 10}));
  ASSERT_EQ(me_->denAccessories().size(), 1u);
  EXPECT_EQ(me_->denAccessories()[0]->invId, 11);
}

TEST_F(ShopHandlerTest, AFailedOrUnreadableCheckoutChangesNothing) {
  UserInfo::Me::UpdateCurrency(5, CurrencyType::Gems);
  Arrive("$sc%-1%0%1%0%80");
  EXPECT_EQ(posts_, Lines{"ShoppingCartPurchaseMessage"});
  // The line does carry the pair 0, 80, but after a failure it is not taken into the message.
  EXPECT_TRUE(lastCart_->newCurrencyValues.empty());
  posts_.clear();
  // The first line breaks off inside the item 500, after the balance of 80 has already been read.
  // The gems still stay at 5, so nothing may be applied until the whole reply has been read. The
  // second holds a word where an amount belongs, and the third lacks its second balance pair.
  for (const char* line : {"$sc%-1%1%1%0%80%0%1%500%9", "$sc%-1%1%1%0%eighty%0%0%0%0", "$cx%-1%1%150%0"}) {
    SCOPED_TRACE(line);
    EXPECT_ANY_THROW(Arrive(line));
  }
  EXPECT_TRUE(posts_.empty());
  EXPECT_EQ(UserInfo::Me::GetBalance(CurrencyType::Gems), 5);
  EXPECT_TRUE(me_->avatarAccessories().empty());
}

// Def 999 was never added. Its fields still have to be consumed, or the den item 600 behind it
// would be read from the wrong position. The entry stays in the message with a null def, but no
// clothing item is added to the user.
TEST_F(ShopHandlerTest, ADefTheChartLacksGivesAnEntryWithoutADefAndTheReadGoesOn) {
  Arrive("$sc%-1%1%0%0%1%999%9%0%0%1%600%11%0%0");
  ASSERT_TRUE(lastCart_.has_value());
  ASSERT_EQ(lastCart_->itemData.size(), 2u);
  EXPECT_EQ(lastCart_->itemData[0].itemDef, nullptr);
  ASSERT_NE(lastCart_->itemData[1].itemDef, nullptr);
  EXPECT_EQ(lastCart_->itemData[1].itemDef->defID, "600");
  ASSERT_EQ(me_->denAccessories().size(), 1u);
  EXPECT_TRUE(me_->avatarAccessories().empty());
}

}  // namespace
