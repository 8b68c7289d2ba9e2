// Clothing, ad and airdrop requests as the server manager receives them.
#include "net/requests/ClothingXtHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "minigames/studios/BlockSaveData.h"
#include "net/requests/AdXtHandler.h"
#include "net/requests/AirdropXtHandler.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;

// One sender call with the exact command and parameters the connection must end up holding.
// Because the call sits in a std::function, a case can capture a local by reference, as the custom
// buy does with its data. That reference stays valid because ExpectSent runs every case before the
// calling test continues.
struct RequestCase {
  const char* name;
  std::function<void()> send;
  const char* command;
  Strings parameters;
};

// Shared by two suites through aliases: TEST_F takes the suite name from the alias, so the
// clothing and ad tests are listed apart while using the same harness and checks.
class ClothingRequestsTest : public ::testing::Test {
 protected:
  void ExpectSent(const std::vector<RequestCase>& cases) {
    for (const RequestCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Requests pile up in the harness, so the list is emptied before each case. Without this the
      // size check below would count the requests of earlier cases too.
      net_.Sent().clear();
      c.send();
      // ASSERT rather than EXPECT because back() on an empty vector is undefined. A failure leaves
      // ExpectSent at once, so the cases after the failing one do not run.
      ASSERT_EQ(net_.Sent().size(), 1u);
      const SentRequest& sent = net_.Sent().back();
      EXPECT_EQ(sent.command, c.command);
      EXPECT_EQ(sent.parameters, c.parameters);
      // The three delivery flags are the same for every case here, so they are checked in this
      // place and not listed per case.
      EXPECT_TRUE(sent.toWorldExtension);
      EXPECT_FALSE(sent.toSubRoom);
      EXPECT_TRUE(sent.restartKeepAlive);
    }
  }

  TestSupport::NetHarness net_;
};

using ClothingXtHandlerTest = ClothingRequestsTest;

// Wear requests put both counts first and then the ids as separate parameters: wearing 5 and
// removing 6 and 7 gives 1, 2, 5, 6, 7. Recycling instead sends a count and one parameter with the
// ids joined by '%', and an outfit sends the joined ids without a count.
TEST_F(ClothingXtHandlerTest, EverySenderWritesItsParametersInOrder) {
  using C = ClothingXtHandler;
  // Key 7 is added before key 2 on purpose. The expected parameters are the pair count 2, then 7
  // with its text, then 2 with its text, so a container that sorts by key would fail the case.
  ItemCustomData custom;
  custom[7] = "Zo";
  custom[2] = "hi there";
  ExpectSent({
      {"wear two, remove none", [] { C::RequestUseItems({41, 42}, {}); }, "iu", {"2", "0", "41", "42"}},
      {"wear one, remove two", [] { C::RequestUseItems({5}, {6, 7}); }, "iu", {"1", "2", "5", "6", "7"}},
      {"pet wear, secondary", [] { C::RequestPetClothingUse({8}, {9}, true); }, "ipu", {"1", "1", "1", "8", "9"}},
      {"pet wear, primary", [] { C::RequestPetClothingUse({}, {3}, false); }, "ipu", {"0", "0", "1", "3"}},
      {"buy", [] { C::RequestClothingBuy("300", "701", 2); }, "ib", {"300", "701", "2"}},
      {"pet buy", [] { C::RequestPetClothingBuy("301", "801", 0); }, "ipb", {"301", "801", "0"}},
      {"custom buy in insertion order", [&] { C::RequestCustomClothingBuy("300", "701", 1, custom); }, "ibc",
       {"300", "701", "1", "2", "7", "Zo", "2", "hi there"}},
      {"block model", [] { C::RequestMasterBlockBuy(64000, BlockSaveData("1,2,3,red"), true, 99); }, "ibmb",
       {"64000", "1", "1,2,3,red", "99"}},
      {"recycle one", [] { C::RecycleItem(12); }, "ir", {"1", "12"}},
      {"recycle a list of one", [] { C::RecycleItems({12}); }, "ir", {"1", "12"}},
      {"recycle three, one joined parameter", [] { C::RecycleItems({1, 2, 3}); }, "ir", {"3", "1%2%3"}},
      {"recycle all", [] { C::RecycleAllItems(); }, "ira", {}},
      {"pet recycle", [] { C::RequestPetClothingRecycle({4, 5}); }, "ipr", {"2", "4%5"}},
      {"fit clear keeps the texts", [] { C::RequestClothingUserFitClear("0012", "x"); }, "iufc", {"0012", "x"}},
      {"custom name", [] { C::GetUserName("Bea Bee"); }, "icn", {"Bea Bee"}},
      {"outfit of three, no count", [] { C::AddOutfit({11, 12, 13}); }, "ioa", {"11%12%13"}},
      {"remove outfit", [] { C::RemoveOutfit(2); }, "ior", {"2"}},
  });
}

// Each fit value is limited to -100 through 100: 250 and 101 become 100, -101 becomes -100, and
// -99 passes unchanged. The third parameter adds 1 for the scale pivot and 2 for the rotation
// pivot, so both together give 3.
TEST_F(ClothingXtHandlerTest, FitClampsEachValueAndPacksThePivotFlags) {
  using C = ClothingXtHandler;
  // An empty brace list for a group of three values still writes three zeros, so every fit request
  // has ten parameters.
  ExpectSent({
      {"clamped high, no pivots",
       [] { C::RequestClothingUserFit(3, 40, 250, false, {101, -99, 100}, {0, 1000, -1}, false); }, "iuf",
       {"3", "40", "0", "100", "100", "-99", "100", "0", "100", "-1"}},
      {"clamped low, scale pivot", [] { C::RequestClothingUserFit(3, 40, -250, true, {-100, -101, 5}, {}, false); },
       "iuf", {"3", "40", "1", "-100", "-100", "-100", "5", "0", "0", "0"}},
      {"rotation pivot", [] { C::RequestClothingUserFit(3, 40, 7, false, {}, {}, true); }, "iuf",
       {"3", "40", "2", "7", "0", "0", "0", "0", "0", "0"}},
      {"both pivots", [] { C::RequestClothingUserFit(3, 40, 0, true, {}, {-100, 0, 0}, true); }, "iuf",
       {"3", "40", "3", "0", "0", "0", "0", "-100", "0", "0"}},
  });
}

TEST_F(ClothingXtHandlerTest, CustomDataWithAFieldSeparatorIsRefused) {
  Engine::RecordingLogSink log;
  // The sink is registered by address, so it has to be removed again before the local goes out of
  // scope. Only the call under test runs in between, which keeps other log lines out of the count.
  Engine::Debug::AddSink(&log);
  ItemCustomData custom;
  custom[1] = "fine";
  // The '%' would split this value into two fields on the wire. One such value refuses the whole
  // purchase, even though the entry before it is fine.
  custom[2] = "50% off";
  ClothingXtHandler::RequestCustomClothingBuy("300", "701", 0, custom);
  Engine::Debug::RemoveSink(&log);
  EXPECT_TRUE(net_.Sent().empty());
  // The error names the item's definition id but not the text that was refused.
  EXPECT_EQ(log.Count("RequestCustomClothingBuy: a custom data value holds '%' defID=701", Engine::LogLevel::Error), 1u)
      << log.Dump();
}

using AdXtHandlerTest = ClothingRequestsTest;

// A placement travels as its number, and Unknown is sent as -1 rather than being refused. Flags
// are written as digits, so the true in the schedule request becomes 1.
TEST_F(AdXtHandlerTest, AdAndAirdropRequests) {
  ExpectSent({
      {"ad start for the loading screen", [] { AdXtHandler::RequestAdStart(AdPlacementType::LoadingScreen); }, "ads",
       {"4"}},
      {"ad start, unknown placement", [] { AdXtHandler::RequestAdStart(AdPlacementType::Unknown); }, "ads", {"-1"}},
      {"mystery box", [] { AdXtHandler::RequestAdMysteryBoxRedeem(); }, "admb", {}},
      {"cancel", [] { AdXtHandler::RequestAdCancel(); }, "adc", {}},
      {"debug reset", [] { AdXtHandler::RequestDebugAdReset(); }, "addr", {}},
      {"current drops", [] { AirdropXtHandler::RequestCurrentAirdrops(); }, "aca", {}},
      {"redeem: item, then room", [] { AirdropXtHandler::RedeemAirdropItem(5501, 1446); }, "ari", {"5501", "1446"}},
      {"schedule", [] { AirdropXtHandler::ScheduleAirdropDEBUG(15, 5501, 1446, true); }, "asaDEBUG",
       {"15", "5501", "1446", "1"}},
      {"override", [] { AirdropXtHandler::OverrideAutoDropDEBUG(); }, "aoa", {}},
  });
}

}  // namespace
