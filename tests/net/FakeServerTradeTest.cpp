// The offline fake server's live trade with the clone and its pushed gifts: the trade accepted,
// the offer kept, both sides ready and the completion giving the offer away; gifts pushed from the
// build setting and answered when accepted or declined.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "engine/BuildSettings.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;
using Replies = std::vector<Fields>;

// The list names three accessories, and the fixture's itemDef has no def for 999, so the gift test
// expects two gifts pushed and one log line for the id left out.
Engine::RuntimeOptions GiftOptions() {
  Engine::RuntimeOptions options;
  options.settings = {{"fakeServerGifts", "701&999&702"}};
  return options;
}

// Runs the fake server in the harness with recording handlers in place of the routes for its reply
// codes, so a test compares what the server sent, field by field and in order, and no reply
// handler of the client takes part.
class FakeServerTradeTest : public ::testing::Test {
 protected:
  FakeServerTradeTest() : net_(false, 0.25, TestSupport::NetHarness::Server::Live, GiftOptions()) {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
    // Item lookups go through this hook instead of the charts. It knows accessories of whatever id
    // except 999, which plays the def that no chart holds; the four colour ids come back near the
    // end of each gift record.
    FakeServerManager::itemDef = [](InventoryType kind, const std::string& defId) -> std::shared_ptr<BaseDef> {
      if (kind != InventoryType::AvatarAccessory || defId == "999") return nullptr;
      auto def = std::make_shared<AvatarAccessoryDef>();
      def->defID = defId;
      def->colorDefIDs = {{"11", "12", "13", "14"}};
      return def;
    };
    Xt::XtRouter::FindRoute("tr");  // the table is built first, then these routes replace its own
    // The handler copies the fields into replies_, so a reply stays available after the router is
    // done with its message.
    for (const char* code : {"tia", "tif", "tu", "tr", "tc", "gp", "gr"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
  }
  // The hook, the current player and the user table are static and would otherwise outlive this
  // fixture and reach the next test.
  ~FakeServerTradeTest() override {
    FakeServerManager::itemDef = nullptr;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  // One request, answered in the next update.
  Replies Ask(const std::string& code, Fields params = {}) {
    net_.fakeServer().MakeRequest(code, std::move(params), true, false, false);
    net_.t().Frames(1);
    net_.fakeServer().MUpdate();
    return Taken();
  }
  // Hands over the replies gathered so far and leaves none behind. The clear is needed because a
  // moved-from vector has no guaranteed content.
  Replies Taken() {
    Replies taken = std::move(replies_);
    replies_.clear();
    return taken;
  }

  TestSupport::NetHarness net_;
  Replies replies_;
};

TEST_F(FakeServerTradeTest, TheCloneTradesReadiesWithThePlayerAndTakesTheOfferOnTheConfirmation) {
  // Two names, two outcomes: "Stranger" is turned down with "tif" and no trade begins, which is
  // why the change that follows gets no reply. "Clone" is accepted with "tia".
  EXPECT_EQ(Ask("ti", {"Stranger", "0", "0", "0"}), (Replies{{"tif", "-1", "6", "Stranger"}}));
  EXPECT_EQ(Ask("tu", {"41", "2", "1"}), Replies{}) << "no change outside a trade";
  EXPECT_EQ(Ask("ti", {"Clone", "0", "0", "0"}), (Replies{{"tia", "-1", "Clone", "2", "43"}}));

  // Inventory id, trade item type, added.
  EXPECT_EQ(Ask("tu", {"41", "2", "1"}), (Replies{{"tu", "-1", "1", "kid", "1"}}));
  // Item 77 is offered and taken back, so only 41 is still on offer when the trade completes; that
  // is why the "tc" below lists a single removal.
  EXPECT_EQ(Ask("tu", {"77", "0", "1"}), (Replies{{"tu", "-1", "1", "kid", "1"}}));
  EXPECT_EQ(Ask("tu", {"77", "0", "0"}), (Replies{{"tu", "-1", "1", "kid", "0"}}));
  EXPECT_EQ(Ask("tr", {"0", "0", "0"}), (Replies{{"tr", "-1", "1", "0", "kid"}})) << "not ready: the clone waits";
  // One request brings two replies, the player's own readiness and then the clone's. With the flag
  // at 0, as above, only the player's comes back.
  EXPECT_EQ(Ask("tr", {"1", "1", "41", "2", "0"}),
            (Replies{{"tr", "-1", "1", "1", "kid"}, {"tr", "-1", "1", "1", "Clone"}}));
  // One removal (type 2, id 41), nothing added.
  EXPECT_EQ(Ask("tra"), (Replies{{"tc", "-1", "1", "0", "2", "41"}}));
  EXPECT_EQ(Ask("tra"), Replies{}) << "the trade is over";

  // A finished trade does not block a new one. This one is left with "tx", which has no reply of
  // its own, and the "tr" after it shows that the trade is gone.
  EXPECT_EQ(Ask("ti", {"Clone", "0", "0", "0"}).size(), 1u);
  EXPECT_EQ(Ask("tx"), Replies{});
  EXPECT_EQ(Ask("tr", {"1", "0", "0"}), Replies{}) << "a left trade answers nothing";
}

TEST_F(FakeServerTradeTest, SettingGiftsArePushedUnredeemedAndAnsweredOnce) {
  // The return value counts the gifts really pushed, so 999 is not in it. The message itself
  // arrives with the next update.
  EXPECT_EQ(net_.fakeServer().PushGifts(), 2);
  net_.t().Frames(1);
  net_.fakeServer().MUpdate();
  // These 22 fields follow the type, def id and gift id of a record, which makes 25 in all. Only
  // the item id among them differs between records: it is the third here and so index 5 of the
  // whole record.
  const Fields shared = {"1", "0", "-1", "", "0", "0", "0", "x", "0", "0", "-1", "0", "", "0", "", "",
                         "11", "12", "13", "14", "0", "0"};
  auto record = [&shared](const std::string& defId, const std::string& giftId, const std::string& itemId) {
    Fields r = {"2", defId, giftId};
    r.insert(r.end(), shared.begin(), shared.end());
    r[5] = itemId;
    return r;
  };
  // Both gifts travel in one "gp" message: the count 2, then the two records end to end. The gift
  // ids run 8001, 8002, so the skipped 999 uses up no number.
  Fields push = {"gp", "-1", "2"};
  for (const Fields& r : {record("701", "8001", "-1"), record("702", "8002", "-1")}) push.insert(push.end(), r.begin(), r.end());
  EXPECT_EQ(Taken(), Replies{push});
  EXPECT_EQ(net_.t().log().Count("Fake server: the gifts name accessory 999, which no chart holds"), 1u);

  // An accepted gift comes back with status 1 and its record now carries item id 1; a declined one
  // has status -1 and keeps the item id -1 it was pushed with.
  Fields accepted = {"gr", "-1", "8001", "1"};
  for (const std::string& f : record("701", "8001", "1")) accepted.push_back(f);
  EXPECT_EQ(Ask("gr", {"8001", "1"}), Replies{accepted});
  Fields declined = {"gr", "-1", "8002", "-1"};
  for (const std::string& f : record("702", "8002", "-1")) declined.push_back(f);
  EXPECT_EQ(Ask("gr", {"8002", "0"}), Replies{declined});
  // The first answer used the gift up, so the same request now yields a log line and no reply.
  EXPECT_EQ(Ask("gr", {"8001", "1"}), Replies{}) << "each gift is answered once";
  EXPECT_EQ(net_.t().log().Count("Fake server: no gift 8001 to redeem"), 1u);
}

}  // namespace
