// Store and gift requests as the connection manager receives them: parameter order, the signed
// checkout, custom data in insertion order, the list checks of the gift senders and the texts
// refused because they hold the field separator.
#include "net/requests/ShopXtHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/defs/PurchasableDef.h"
#include "economy/StoreManager.h"
#include "model/GiftInfo.h"
#include "model/ModelFixture.h"
#include "net/connection/HMACUtils.h"
#include "net/requests/GiftXtHandler.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;
using Cart = std::vector<StoreManager::ShoppingCartItem>;

// One sender call and everything it should put on the wire. An empty request list means that the
// call must send nothing.
struct StoreRequestCase {
  const char* name;
  std::function<void()> send;
  // Each request: the command, then its parameters.
  std::vector<Strings> requests;
};

std::shared_ptr<PurchasableDef> StoreDef(const std::string& id) {
  auto def = std::make_shared<PurchasableDef>();
  def->defID = id;
  return def;
}

// The aggregate takes colour before count, while this helper takes count before colour, so the two
// must not be swapped here. The second field is fixed to "300", the text the tests pass along with
// these carts.
StoreManager::ShoppingCartItem CartEntry(const std::string& defId, int32_t count, int32_t colour,
                                         std::optional<ItemCustomData> custom) {
  return {StoreDef(defId), "300", colour, count, 0, std::move(custom)};
}

// Shared by the shop and gift suites through the aliases below. The signature is pinned to a fixed
// text so that signed requests can be compared literally, and it is reset afterwards because it is
// global state.
class StoreRequestTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    HMACUtils::SetSignatureForTesting("c2ln");
  }
  void TearDown() override {
    HMACUtils::ResetForTesting();
    ModelTest::TearDown();
  }
  // Runs each case against an emptied request list and flattens every request to its command
  // followed by its parameters. Comparing whole lists catches extra and missing requests as well
  // as wrong order.
  void ExpectSent(const std::vector<StoreRequestCase>& cases) {
    for (const StoreRequestCase& c : cases) {
      SCOPED_TRACE(c.name);
      net_.Sent().clear();
      c.send();
      std::vector<Strings> sent;
      for (const SentRequest& request : net_.Sent()) {
        Strings line{request.command};
        line.insert(line.end(), request.parameters.begin(), request.parameters.end());
        sent.push_back(std::move(line));
        // These three flags hold for every shop and gift request, so they are checked here once
        // and not in each case.
        EXPECT_TRUE(request.toWorldExtension);
        EXPECT_FALSE(request.toSubRoom);
        EXPECT_TRUE(request.restartKeepAlive);
      }
      EXPECT_EQ(sent, c.requests);
    }
  }

  TestSupport::NetHarness net_;
};

using ShopXtHandlerTest = StoreRequestTest;
using GiftXtHandlerTest = StoreRequestTest;

// A cart is written as its leading text, the number of entries, then def, count, colour and the
// custom data count for each entry, with the signature at the very end. For blueCart, "11", "1",
// "2", "2" means def 11, count 1, colour 2 and two custom pairs.
TEST_F(ShopXtHandlerTest, EverySenderWritesItsParametersInOrder) {
  using S = ShopXtHandler;
  ItemCustomData colours;
  // Key 3 is inserted before key 1 on purpose: a sorted container would send 1 first and the first
  // case would fail.
  colours[3] = "blue";
  colours[1] = "x";
  ItemCustomData red;
  red[5] = "red";
  const Cart blueCart{{StoreDef("11"), "7", 2, 1, 0, colours}};
  const Cart plainCart{CartEntry("2001", 2, 0, std::nullopt)};
  const Cart redCart{CartEntry("2001", 2, 0, red)};
  // The first entry has no custom data and the second an empty table. Both are written as a count
  // of 0, so the receiver cannot tell them apart.
  const Cart twoCart{CartEntry("2001", 2, 0, std::nullopt), CartEntry("2002", 1, 3, ItemCustomData{})};
  ExpectSent({
      {"cart: custom data in insertion order, signed", [&] { S::RequestShoppingCartPurchase(blueCart, "7"); },
       {{"$sc", "7", "1", "11", "1", "2", "2", "3", "blue", "1", "x", "c2ln"}}},
      {"cart without custom data", [&] { S::RequestShoppingCartPurchase(plainCart, "300"); },
       {{"$sc", "300", "1", "2001", "2", "0", "0", "c2ln"}}},
      {"cart with one entry", [&] { S::RequestShoppingCartPurchase(redCart, "300"); },
       {{"$sc", "300", "1", "2001", "2", "0", "1", "5", "red", "c2ln"}}},
      {"two entries, an empty table is a count 0", [&] { S::RequestShoppingCartPurchase(twoCart, "300"); },
       {{"$sc", "300", "2", "2001", "2", "0", "0", "2002", "1", "3", "0", "c2ln"}}},
      {"exchange shop: entry before shop",
       [] {
         // The call passes 10 and then 11, but the request carries 11 first. The ids follow with
         // their count, 2, 7, 8, and the null custom data becomes the final 0.
         const std::vector<int32_t> ids{7, 8};
         S::RequestExchangeShopBuy("10", "11", "0", &ids, nullptr);
       },
       {{"esb", "11", "10", "0", "2", "7", "8", "0"}}},
      {"currency exchange", [] { S::RequestCurrencyExchange(42); }, {{"$cx", "42"}}},
      {"slot increase", [] { S::RequestInventorySlotIncrease(InventoryType::Pet); }, {{"$is", "1"}}},
      {"bundle", [] { S::RequestBundleBuy("6100", 2); }, {{"$bb", "6100", "2"}}},
  });
}

// One bad value withholds the entire request, even though the first cart entry and key 1 are fine.
// A "%" inside a value would split it into two fields and shift everything behind it.
TEST_F(ShopXtHandlerTest, CustomDataHoldingTheFieldSeparatorSendsNothing) {
  ItemCustomData bad;
  bad[1] = "ok";
  bad[4] = "50%off";
  const Cart cart{CartEntry("2001", 1, 0, std::nullopt), CartEntry("2002", 1, 0, bad)};
  ExpectSent({
      {"cart", [&] { ShopXtHandler::RequestShoppingCartPurchase(cart, "300"); }, {}},
      {"exchange shop",
       [&] {
         const std::vector<int32_t> ids{7};
         ShopXtHandler::RequestExchangeShopBuy("10", "11", "0", &ids, &bad);
       },
       {}},
  });
  // The log names the command and the offending key, here 4, which is enough to find the value.
  EXPECT_EQ(log_.Count("$sc: custom data 4 holds the field separator; request not sent"), 1u) << log_.Dump();
  EXPECT_EQ(log_.Count("esb: custom data 4 holds the field separator; request not sent"), 1u) << log_.Dump();
}

// Accepting many gifts puts the count and the ids before the flag, while a choice among several
// gifts becomes a separate request for each pair. A declined customised gift drops its choices. An
// accepted one keeps an empty choice as an empty field, so that the third body colour stays in its
// place.
TEST_F(GiftXtHandlerTest, EverySenderWritesItsParametersInOrder) {
  using G = GiftXtHandler;
  const std::vector<int32_t> two{31, 32};
  const std::vector<std::string> twoDefs{"901", "902"};
  ExpectSent({
      {"accept one", [] { G::RedeemGift(31, true); }, {{"gr", "31", "1"}}},
      {"decline one", [] { G::RedeemGift(31, false); }, {{"gr", "31", "0"}}},
      {"accept many", [&] { G::RedeemGift(two, true); }, {{"grm", "2", "31", "32", "1"}}},
      {"choose one", [] { G::RedeemChoosableGift(31, "901"); }, {{"gr", "31", "901"}}},
      {"choose two: two requests in one frame", [&] { G::RedeemChoosableGift(&two, &twoDefs); },
       {{"gr", "31", "901"}, {"gr", "32", "902"}}},
      {"customised, accepted", [] { G::RedeemCustomizableGift(31, true, 2, "e", "ec", "b1", "", "b3"); },
       {{"gr", "31", "1", "2", "e", "ec", "b1", "", "b3"}}},
      {"customised, declined", [] { G::RedeemCustomizableGift(31, false, 2, "e", "ec", "b1", "b2", "b3"); },
       {{"gr", "31", "0"}}},
      {"reroll", [] { G::RerollGift(31); }, {{"grr", "31"}}},
      {"code", [] { G::RedeemCode("SPRING24"); }, {{"gc", "SPRING24"}}},
      {"daily gift", [] { G::RedeemDailyGift("5120"); }, {{"gd", "5120"}}},
      {"monthly prize", [] { G::RedeemDailyLoginReward(12); }, {{"grlc", "12"}}},
      {"spin", [] { G::RequestDailySpin(); }, {{"gs"}}},
      {"prize", [] { G::RequestPrizeAward_DEBUG("700", 3, true, false); }, {{"parDEBUG", "700", "3", "1", "0"}}},
  });
}

// Both lists empty counts as nothing to redeem, the same as an empty accept list, which makes the
// first message appear twice. The second message also appears twice, for lists of length 2 and 1
// and for a null def list.
TEST_F(GiftXtHandlerTest, ListsThatDoNotPairUpSendNothing) {
  const std::vector<int32_t> none, two{31, 32};
  const std::vector<std::string> noDefs, oneDef{"901"};
  ExpectSent({
      {"no gifts to accept", [&] { GiftXtHandler::RedeemGift(none, true); }, {}},
      {"both choosable lists empty", [&] { GiftXtHandler::RedeemChoosableGift(&none, &noDefs); }, {}},
      {"unequal choosable lists", [&] { GiftXtHandler::RedeemChoosableGift(&two, &oneDef); }, {}},
      {"missing defs", [&] { GiftXtHandler::RedeemChoosableGift(&two, nullptr); }, {}},
      {"a code holding the separator", [] { GiftXtHandler::RedeemCode("AB%CD"); }, {}},
  });
  EXPECT_EQ(log_.Count("Redeemable List is 0"), 2u) << log_.Dump();
  EXPECT_EQ(log_.Count("Unable to accept gifts - ids and defs don't match"), 2u) << log_.Dump();
  EXPECT_EQ(log_.Count("gc: the code holds the field separator; not sent"), 1u) << log_.Dump();
  EXPECT_EQ(log_.Dump().find("AB%CD"), std::string::npos) << "the code itself is never logged";
}

TEST_F(GiftXtHandlerTest, ACustomisedGiftKeepsTheChoicesOnTheHeldRecord) {
  auto gift = GiftInfo::Create(InventoryType::Pet);
  ASSERT_TRUE(gift);
  // The map and the local variable share one record, so the choices written by the sender can be
  // read through gift below.
  UserInfo::Me::gifts[31] = gift;
  GiftXtHandler::RedeemCustomizableGift(31, true, 4, "e", "ec", "b1", "b2", "b3");
  // No gift 99 is held, so there is nowhere to keep the choices, yet the request is still sent;
  // that is why two requests are expected at the end.
  GiftXtHandler::RedeemCustomizableGift(99, true, 1, "x", "x", "x", "x", "x");
  ASSERT_TRUE(gift->customizableGiftSelections.has_value());
  EXPECT_EQ(gift->customizableGiftSelections->colorIndex, 4);
  EXPECT_EQ(gift->customizableGiftSelections->petEyeDefId, "e");
  EXPECT_EQ(gift->customizableGiftSelections->petEyeColorDefId, "ec");
  EXPECT_EQ(gift->customizableGiftSelections->petBodyColorDefId3, "b3");
  // Uses count because operator[] would itself create the entry whose absence is being checked.
  EXPECT_EQ(UserInfo::Me::gifts.count(99), 0u) << "a gift not held gets no record";
  // The map is static, so the record has to be removed before other tests run.
  UserInfo::Me::gifts.clear();
  EXPECT_EQ(net_.Sent().size(), 2u);
}

}  // namespace
