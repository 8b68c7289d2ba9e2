// Pack and collection senders against the recording server: parameters in order, the signed
// ones, the resend intervals of the route table, and the player text a pack request may carry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/UserInfoMe.h"
#include "net/connection/HMACUtils.h"
#include "net/connection/SentRequest.h"
#include "net/replies/XtRouter.h"
#include "net/requests/CollectionXtHandler.h"
#include "net/requests/PackXtHandler.h"
#include "model/PackCrestInfo.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;

// All nine ids are different, so two crest fields written in the wrong order make a comparison
// fail.
PackCrestInfo SampleCrest() {
  return {"i1", "ip", "ic1", "ic2", "sh", "shc", "shp", "spc1", "spc2"};
}

// The request is kept as a callback because ExpectEach has to move the clock on before it is sent;
// calls made while the table is built would all fall into the same moment.
struct PackRequestCase {
  const char* name;
  std::function<void()> send;
  Strings line;  // command, then parameters
};

// Sends go to a recording server in net_, which keeps the command, the parameters and the routing
// flags of each request that got through. The fixed signature "c2ln" makes signed requests
// comparable, and the membership flag is static, so both are set up and put back around each test.
class PackRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HMACUtils::SetSignatureForTesting("c2ln");
    UserInfo::Me::HasSentPurchaseMembershipEventThisSession = false;
  }
  void TearDown() override {
    HMACUtils::ResetForTesting();
    UserInfo::Me::HasSentPurchaseMembershipEventThisSession = false;
  }
  // Joins each recorded request to one string and empties the record, so a second call returns
  // only what was sent since the first.
  Strings Lines() {
    Strings out;
    for (const SentRequest& r : net_.Sent()) {
      std::string line = r.command;
      for (const std::string& p : r.parameters) line += " " + p;
      out.push_back(line);
    }
    net_.Sent().clear();
    return out;
  }
  // Runs each case by itself: clears the record, lets the clock move on, sends, and expects
  // exactly one request with the given parameters. The routing flags are the same for all cases of
  // both tables, so they are checked here instead of being listed.
  void ExpectEach(const std::vector<PackRequestCase>& cases) {
    for (const PackRequestCase& c : cases) {
      SCOPED_TRACE(c.name);
      net_.Sent().clear();
      net_.t().Frames(61);  // past "#cc"'s own interval of 1 s, which holds from the first frame
      c.send();
      // A failed ASSERT returns from this helper, so the cases after it are not run; it also
      // guards the index 0 below.
      ASSERT_EQ(net_.Sent().size(), 1u);
      const SentRequest& r = net_.Sent()[0];
      Strings line{r.command};
      line.insert(line.end(), r.parameters.begin(), r.parameters.end());
      EXPECT_EQ(line, c.line);
      EXPECT_TRUE(r.toWorldExtension);
      EXPECT_FALSE(r.toSubRoom);
      EXPECT_TRUE(r.restartKeepAlive);
    }
  }

  TestSupport::NetHarness net_;
};

TEST_F(PackRequestsTest, EveryPackSenderWritesItsParametersInOrder) {
  using P = PackXtHandler;
  // The callbacks capture this by reference. It lives until the end of the test and thus through
  // all calls made by ExpectEach.
  const PackCrestInfo crest = SampleCrest();
  // Signed requests have the signature as their last parameter. Booleans go out as "1" or "0" and
  // an empty name keeps its place as an empty parameter. An invitation has three parameters, the
  // names being joined by '%' into one. Both chat senders use "#cc", so the second gets through
  // only because time passes between the cases.
  ExpectEach({
      {"create: allegiance, name, locked, crest: twelve parameters",
       [&] { P::RequestCreatePack(PackAlpha::CAVREL, "Moss Hunters", true, crest); },
       {"#pc", "3", "Moss Hunters", "1", "i1", "ip", "ic1", "ic2", "sh", "shc", "shp", "spc1", "spc2"}},
      {"create with an empty name", [&] { P::RequestCreatePack(PackAlpha::ANY, "", false, crest); },
       {"#pc", "-1", "", "0", "i1", "ip", "ic1", "ic2", "sh", "shc", "shp", "spc1", "spc2"}},
      {"name check", [] { P::RequestCheckName("Moss"); }, {"#pcn", "Moss"}},
      {"crest check", [&] { P::RequestCheckCrest(crest); },
       {"#pcv", "i1", "ip", "ic1", "ic2", "sh", "shc", "shp", "spc1", "spc2"}},
      {"crest change", [&] { P::RequestPackCrestChange(crest); },
       {"#pcc", "i1", "ip", "ic1", "ic2", "sh", "shc", "shp", "spc1", "spc2"}},
      {"join, signed", [] { P::RequestJoinPack(57); }, {"#pj", "57", "c2ln"}},
      {"kick, signed", [] { P::RequestKickPack("Bo"); }, {"#pk", "Bo", "c2ln"}},
      {"leave", [] { P::RequestLeavePack(); }, {"#pl"}},
      {"lock, signed", [] { P::RequestLockPack(false); }, {"#plo", "0", "c2ln"}},
      {"get", [] { P::RequestPackGet(57); }, {"#pg", "57"}},
      {"members", [] { P::RequestPackMembers(57); }, {"#pm", "57"}},
      {"rename", [] { P::RequestPackRename("Fern"); }, {"#pr", "Fern"}},
      {"role, signed", [] { P::RequestUserRoleChange("Bo", PackRole::LEADER); }, {"#prc", "Bo", "1", "c2ln"}},
      {"search", [] { P::RequestSearchPacks(PackAlpha::TUFFLE, "mo", true); }, {"#ps", "5", "mo", "1"}},
      {"announcement, signed, '%' dropped", [] { P::RequestAnnouncementSet("100% fun"); }, {"#pas", "100 fun", "c2ln"}},
      {"invite two, signed", [] { P::InviteToJoinMyPack({"kit", "moss"}); }, {"#i", "2", "kit%moss", "c2ln"}},
      {"accept invite, signed", [] { P::AcceptInvite(57); }, {"#ia", "57", "c2ln"}},
      {"reject invite", [] { P::RejectInvite(57); }, {"#ir", "57"}},
      {"withdraw invite", [] { P::DeleteInvite("kit"); }, {"#id", "kit"}},
      {"ask a locked pack, signed", [] { P::RequestToJoinLockedPack(57); }, {"#rj", "57", "c2ln"}},
      {"accept a request, signed", [] { P::AcceptJoinRequest("kit"); }, {"#ra", "kit", "c2ln"}},
      {"reject a request", [] { P::RejectJoinRequest("kit"); }, {"#rr", "kit"}},
      {"withdraw own request", [] { P::DeleteJoinRequest(57); }, {"#rd", "57"}},
      {"typed chat, signed, '%' dropped", [] { P::SendPackChatMessage("go %go"); }, {"#cc", "go go", "0", "c2ln"}},
      {"phrase chat, signed", [] { P::SendPackBubbleChat("4411"); }, {"#cc", "4411", "1", "c2ln"}},
      {"status buy", [] { P::RequestPackStatusBuy("9001"); }, {"#sb", "9001"}},
      {"loot", [] { P::RequestPackClaimLoot(); }, {"#pcl"}},
      {"gem tree", [] { P::RequestPackGemTree(); }, {"#pgt"}},
  });
}

TEST_F(PackRequestsTest, EveryCollectionSenderWritesItsParametersInOrder) {
  using C = CollectionXtHandler;
  // None of these is signed, and the pack id is written as given, so the negative -3 goes out
  // unchanged.
  ExpectEach({
      {"pack", [] { C::RequestCollectionsForPack(57); }, {"!gp", "57"}},
      {"pack users", [] { C::RequestCollectionsForPackUsers(-3, "c9"); }, {"!pu", "-3", "c9"}},
      {"user", [] { C::RequestCollectionsForUser("Bo"); }, {"!gu", "Bo"}},
      {"top packs", [] { C::RequestTopPacksForCollections("c9"); }, {"!tp", "c9"}},
      {"top packs of all time", [] { C::RequestTopAllTimePacksForCollections("c9"); }, {"!tpa", "c9"}},
      {"top users", [] { C::RequestTopUsersForCollections("c9"); }, {"!tu", "c9"}},
  });
}

// Names and search text are refused outright, whereas chat and announcements only lose the '%'.
// The character separates fields on the wire, so one inside a name would be read as the start of
// another field. The samples have it in the middle, at the start and at the end.
TEST_F(PackRequestsTest, NamesAndSearchTextWithAPercentAreRefusedAndLoggedWithoutTheText) {
  PackXtHandler::RequestCheckName("a%b");
  PackXtHandler::RequestCreatePack(PackAlpha::ULMORA, "x%7", false, SampleCrest());
  PackXtHandler::RequestPackRename("%rename");
  PackXtHandler::RequestSearchPacks(PackAlpha::ANY, "50%", false);
  EXPECT_TRUE(net_.Sent().empty());
  for (const char* cmd : {"#pcn", "#pc", "#pr", "#ps"}) {
    SCOPED_TRACE(cmd);
    EXPECT_TRUE(net_.t().log().Contains(std::string("'%' in its ") + (std::string(cmd) == "#ps" ? "search text" : "pack name") +
                                        "! Cmd: " + cmd));
  }
  // The log line names the command and the kind of text; the text itself must not be in it.
  for (const char* text : {"a%b", "x%7", "%rename", "50%"}) EXPECT_FALSE(net_.t().log().Contains(text)) << text;
}

TEST_F(PackRequestsTest, RefusalLinesHidePackChatAndAnnouncementText) {
  // Offline, the requests are refused and logged with their parameters, which is where a player's
  // text could get into the log.
  net_.SetOnline(false, false);
  PackXtHandler::SendPackChatMessage("meet at the pond");
  PackXtHandler::RequestAnnouncementSet("pond party");
  EXPECT_TRUE(net_.t().log().Contains("Cmd: #cc Params: ***, ***")) << net_.t().log().Dump();
  EXPECT_TRUE(net_.t().log().Contains("Cmd: #pas Params: ***"));
  // Both texts contain this word, so one search covers the chat and the announcement.
  EXPECT_FALSE(net_.t().log().Contains("pond"));
}

// The flag is set by the call itself and does not depend on the request going out. SetUp has
// cleared it, so true can only come from this call.
TEST_F(PackRequestsTest, StatusBuyMarksTheRunEvenWhenTheEntryRefusesIt) {
  net_.SetOnline(false, false);
  PackXtHandler::RequestPackStatusBuy("9001");
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_TRUE(UserInfo::Me::HasSentPurchaseMembershipEventThisSession);
}

TEST_F(PackRequestsTest, ResendIntervals) {
  // Sets the default resend interval to five seconds; routes with an interval of their own, such
  // as the chat, do not follow it.
  NetworkManager::SetRedundantTimeForTesting(5.0f);
  Xt::XtRouter::FindRoute("#pg");  // builds the route table with its intervals
  net_.t().Frames(360);            // six seconds: past the default interval since the clock's start
  PackXtHandler::SendPackChatMessage("one");
  PackXtHandler::SendPackChatMessage("two");
  PackXtHandler::RequestPackGet(1);
  PackXtHandler::RequestPackGet(2);
  PackXtHandler::DeleteJoinRequest(3);
  PackXtHandler::DeleteJoinRequest(4);
  PackXtHandler::RequestPackMembers(5);
  PackXtHandler::RequestPackMembers(6);
  // The second chat line falls within its one second and the second "#pm" within the default five,
  // although its pack id differs: the interval holds per command, not per parameter. "#pg" and
  // "#rd" go out twice without a wait.
  EXPECT_EQ(Lines(), (Strings{"#cc one 0 c2ln", "#pg 1", "#pg 2", "#rd 3", "#rd 4", "#pm 5"}));
  net_.t().Frames(61);  // just over a second: the chat interval has passed, the default has not
  PackXtHandler::SendPackChatMessage("three");
  PackXtHandler::RequestPackMembers(7);
  // At 60 frames a second, 61 frames are about 1.02 s. That is enough for the chat, while "#pm"
  // still has almost four seconds to wait, so the request for pack 7 is missing.
  EXPECT_EQ(Lines(), (Strings{"#cc three 0 c2ln"}));
}

}  // namespace
