// The trading, gift, mail and pack windows end to end: kvrt-client on the sample package and
// charts, offline on the fake server, on the simulated clock. Entering the Meadow, the fake server
// pushes the two gifts of "fakeServerGifts"; the gift popup shows them one by one and each OK
// accepts one ("gr"), which the fake server answers with the new accessory. The HUD's trade button
// opens the trade list, a tap lists the first accessory and the close sends the change ("tsu").
// The HUD's mail button opens the inbox on the notes of "fakeServerMail" ("el"), and its packs
// button the pack window, in its no-pack view. A live trade with the fake server's clone starts
// from the clone's player card: the local player offers an accessory, both sides ready, the
// summary's confirm completes the trade and the trade windows close.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "support/client/SampleClient.h"

namespace {

using Lines = std::vector<Engine::RecordingLogSink::Line>;

size_t TradeRunLineWith(const Lines& lines, std::string_view text, size_t from) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].message.find(text) != std::string::npos) return i;
  return lines.size();
}

TEST(TradeRun, GiftsAreAcceptedTheTradeListChangesAndTheInboxAndPackWindowsOpen) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      // the two pushed gifts, one OK each
      "18.0 press btn_ok\n21.0 press btn_ok\n"
      // the trade list: the first accessory listed, then the close commits it
      "24.0 press Trade\n27.0 press btn_TradeSlot\n30.0 press btn_Close\n"
      // the inbox, then the pack window
      "33.0 press Mail\n36.0 press btn_Close\n39.0 press Packs\n42.0 press btn_Close\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 46, log,
                                         {"fakeServerOutfit=701&703&705", "fakeServerGifts=702&705",
                                          "fakeServerMail=Juniper:See you at the pond&Visitor:Nice scarf"}),
            0);

  const Lines lines = log.Lines();
  const std::vector<std::string> road = {
      "Fake server: 2 gifts pushed", "#Gift# The gift popup shows ", "Fake server: gift 8001 accepted as item ",
      "#Gift# The gift popup shows ", "Fake server: gift 8002 accepted as item ", "#Trade# Window opens in mode 0",
      "#Trade# List commit (tsu): 1 added, 0 removed", "#Mail# Inbox shows 2 notes", "#Mail# Inbox closed",
      "#Packs# Pack window opened without a pack", "#Packs# Pack window closed"};
  size_t at = 0;
  for (const std::string& step : road) {
    at = TradeRunLineWith(lines, step, at);
    ASSERT_LT(at, lines.size()) << step << " (in order)\n" << log.Dump();
    ++at;
  }
  EXPECT_EQ(log.Count("#Gift# The gift popup shows "), 2u) << "each gift once\n" << log.Dump();
  for (const char* fault : {"input script: no ", "Attempted to accept gift before item has spawned!",
                            "Fake server: no gift", "Fake server: the gifts name accessory", "is not supported",
                            "Tab not supported", "inQuibInfo is NULL", "My pack info is null"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

TEST(TradeRun, ALiveTradeWithTheCloneStartsFromItsPlayerCardAndCompletes) {
  const std::string script =
      "5.0 press btn_PlayNow\n5.5 press Password\n5.6 text secret1\n6.0 press btn_LogIn\n"
      // each name bar twice: the name bars sort by depth, so either may come first; a first tap
      // selects the clone's, a second opens its player card (the local avatar's opens its XP)
      "18.0 press btn_NameBar 1\n18.3 press btn_NameBar 1\n18.6 press btn_NameBar 2\n18.9 press btn_NameBar 2\n"
      "20.0 press btn_StartTrade\n"
      // the live trade: offer the first accessory, ready, then confirm the summary
      "24.0 press Local/btn_AddItems\n26.0 press Inventory/btn_TradeSlot\n28.0 press Local/btn_Ready\n"
      "31.0 press Summary/btn_Ready\n";
  Engine::RecordingLogSink log;
  ASSERT_EQ(TestSupport::RunSampleClient(script, 36, log,
                                         {"fakeServerOutfit=701&703&705", "fakeServerClone=702&703"}),
            0);

  const std::vector<std::string> road = {"#Card# Player card of Clone",
                                         "#Card# Trade asked of Clone",
                                         "Fake server: the clone accepts the trade",
                                         "Trade: live trade with Clone",
                                         "Trade: both players are ready",
                                         "#Trade# Summary: 0 to gain, 1 to give",
                                         "Fake server: the trade with the clone is complete, 1 items given",
                                         "#Trade# Trade success popup: 0 items received",
                                         "#Trade# Window closes"};
  ASSERT_TRUE(TestSupport::LogFollowsRoad(log, road)) << log.Dump();
  EXPECT_EQ(log.Count("#Trade# Viewer shows "), 2u) << "one model per panel\n" << log.Dump();
  for (const char* fault : {"input script: no ", "Fake server: no player", "Fake server: a trade change outside",
                            "Fake server: a ready outside", "Fake server: a confirmation outside", "without a current trade"})
    EXPECT_EQ(log.Count(fault), 0u) << fault << "\n" << log.Dump();
}

}  // namespace
