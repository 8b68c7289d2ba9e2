// Shop explorer, mystery trade and numbered-item requests as the connection manager receives
// them, and the expiry of an explorer listing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/DenAccessoryInfo.h"
#include "model/ClothingInfo.h"
#include "model/ModelFixture.h"
#include "net/requests/MintXtHandler.h"
#include "net/requests/MyShopExplorerItem.h"
#include "net/requests/MyShopExplorerXtHandler.h"
#include "net/requests/MysteryTradeXtHandler.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;

// One table row: a call to a sender, and the command and parameters expected from it. The send
// function runs inside the loop, after the record of sent requests is cleared, so rows do not
// affect each other.
struct ExplorerRequestCase {
  const char* name;
  std::function<void()> send;
  const char* command;
  Strings parameters;
};

// The harness stands in for the connection and collects what the senders hand over, so the tests
// read net_.Sent() and need no server.
class ExplorerRequestsTest : public modeltest::ModelTest {
 protected:
  TestSupport::NetHarness net_;
};

TEST_F(ExplorerRequestsTest, EverySenderWritesItsParametersInOrder) {
  // The two defs differ in kind because an offer writes the type found through each item's def: 2
  // for the hat and 0 for the lamp.
  AddDef("7000", {.kind = InventoryType::AvatarAccessory});
  AddDef("9000", {.kind = InventoryType::DenAccessory});
  auto hat = std::make_shared<ClothingInfo>();
  hat->def = defs_["7000"];
  hat->invId = 7;
  auto lamp = std::make_shared<DenAccessoryInfo>(defs_["9000"]);
  lamp->invId = 9;
  // Booleans go out as "True" and "False", capitalised. Lists are led by their count, so an empty
  // one still sends "0". The offer of hat and lamp becomes 2, then 2 and 7, then 0 and 9. Its row
  // captures the items by reference, which works because they live until the loop is done.
  const std::vector<ExplorerRequestCase> cases{
      {"listings of a def, descending", [] { MyShopExplorerXtHandler::GetItems(1234, 2, 1, false); }, "mseGI",
       {"1234", "2", "1", "False"}},
      {"listings of a def, ascending", [] { MyShopExplorerXtHandler::GetItems(5, 0, 0, true); }, "mseGI",
       {"5", "0", "0", "True"}},
      {"own listings' status", [] { MyShopExplorerXtHandler::GetItemStatus(); }, "mseGS", {}},
      {"defs with listings", [] { MyShopExplorerXtHandler::GetDefGroups(); }, "mseGG", {}},
      {"offer: inventory type of the def before each id", [&] { MysteryTradeXtHandler::OfferItems({hat, lamp}); },
       "mto", {"2", "2", "7", "0", "9"}},
      {"offer nothing", [] { MysteryTradeXtHandler::OfferItems({}); }, "mto", {"0"}},
      {"mystery counts", [] { MysteryTradeXtHandler::GetItems(); }, "mtgi", {}},
      {"mystery claim", [] { MysteryTradeXtHandler::ClaimItem(); }, "mtci", {}},
      {"roster of two defs", [] { MintXtHandler::GetMintRoster({31, -4}); }, "mir", {"2", "31", "-4"}},
      {"empty roster", [] { MintXtHandler::GetMintRoster({}); }, "mir", {"0"}},
      {"list page", [] { MintXtHandler::GetMintItemList(812, 3); }, "mil", {"812", "3"}},
      {"item details", [] { MintXtHandler::GetMintItemInfo("ab-12"); }, "mig", {"ab-12"}},
      {"item history", [] { MintXtHandler::GetMintItemHistory("ab-12"); }, "mih", {"ab-12"}},
      {"hide a numbered item",
       [] { MintXtHandler::UpdateMintItemPrivacy("u-1", true, 44, InventoryType::AvatarAccessory); }, "mip",
       {"u-1", "True", "44", "2"}},
      {"show a numbered den item",
       [] { MintXtHandler::UpdateMintItemPrivacy("u-2", false, 3, InventoryType::DenAccessory); }, "mip",
       {"u-2", "False", "3", "0"}},
  };
  for (const ExplorerRequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    net_.Sent().clear();
    c.send();
    // Exactly one request per call; the assertion also guards the back() below.
    ASSERT_EQ(net_.Sent().size(), 1u);
    const SentRequest& sent = net_.Sent().back();
    EXPECT_EQ(sent.command, c.command);
    EXPECT_EQ(sent.parameters, c.parameters);
    // The same routing holds for all rows: to the world extension, not to a sub room, and
    // restarting the keep-alive timer.
    EXPECT_TRUE(sent.toWorldExtension);
    EXPECT_FALSE(sent.toSubRoom);
    EXPECT_TRUE(sent.restartKeepAlive);
  }
}

TEST_F(ExplorerRequestsTest, AListingExpiresTheChartsHoursAfterItWasListed) {
  const DateTime listed(2026, 3, 9, 10, 0, 0, 0, DateTimeKind::Utc);
  const MyShopExplorerItem item(1, "7000", "Bo", true, 50, CurrencyType::Gems, listed);
  // With no value set the listing lasts 72 hours, so 9 March 10:00 becomes 12 March 10:00.
  EXPECT_EQ(item.Expiration(), DateTime(2026, 3, 12, 10, 0, 0, 0, DateTimeKind::Utc)) << "72 h without the value";
  // The same item then gives 11 March, 48 hours after listing, so the lifetime is looked up on
  // each call and not fixed when the item is built.
  globals_["74076"] = 48;
  EXPECT_EQ(item.Expiration(), DateTime(2026, 3, 11, 10, 0, 0, 0, DateTimeKind::Utc));
}

}  // namespace
