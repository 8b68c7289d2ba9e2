// The lobby, mini-game, microgame, treasure-hunt and likes senders as the server manager receives
// them: codes, parameters in order, signing; the invitation wait; and the gem awards waiting for
// serials, with their integrity values under the test's own constants.
#include "net/requests/MinigameXtHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/defs/PurchasableEnums.h"
#include "data/features/MiniGameDefs.h"
#include "net/connection/HMACUtils.h"
#include "net/requests/LikesCounterXtHandler.h"
#include "net/requests/LobbyXtHandler.h"
#include "net/requests/MicrogameXtHandler.h"
#include "net/requests/TreasureHuntXtHandler.h"
#include "support/client/NetHarness.h"

namespace {

using Lines = std::vector<std::string>;

// The test's gem constants; the harness's user id is -1 (no log-in reply).
Engine::RuntimeOptions GemConstants() {
  Engine::RuntimeOptions options;
  // In the first list the factors go to user id, gems and serial, then comes the xor value: -1 *
  // 2147483647 + 10 * 5 + 100 * 7, then ^ 1. The second list multiplies def id and serial, the
  // third serial, gems and user id. 4294967295 acts as -1 in 32-bit arithmetic, hence 200 - 10 - 1
  // = 189.
  options.settings = {{"mg.first", "2147483647,5,7,1"}, {"mg.second", "11,13,0"}, {"mg.third", "2,4294967295,1,0"}};
  return options;
}

// Sends go to a recording server and are compared as text lines of code and parameters. The
// handler's state is static, so it is reset on both sides of a test.
class MinigameXtHandlerTest : public ::testing::Test {
 protected:
  // The body runs after net has been built, and the destructor body before net goes away, so both
  // resets happen while the harness exists.
  MinigameXtHandlerTest() {
    // A fixed signature makes signed requests predictable: it shows up as the last parameter, as
    // in "mm 300 SIG".
    HMACUtils::SetSignatureForTesting("SIG");
    MinigameXtHandler::Init();
    MinigameXtHandler::waitingForMp = false;
  }
  ~MinigameXtHandlerTest() override {
    MinigameXtHandler::Init();
    MinigameXtHandler::waitingForMp = false;
    HMACUtils::ResetForTesting();
  }

  TestSupport::NetHarness net{true, 1.0 / 60.0, TestSupport::NetHarness::Server::Recording, GemConstants()};
};

TEST_F(MinigameXtHandlerTest, LobbyGameAndMicrogameRequestsSendTheirParametersInOrder) {
  MiniGameDef darts;
  darts.defID = "300";
  darts.maxPlayers = 4;
  LobbyXtHandler::RequestCreate(darts);
  LobbyXtHandler::RequestCreate(darts, true, false);
  LobbyXtHandler::RequestsInfo(12);
  LobbyXtHandler::RequestRoomLobbies();
  LobbyXtHandler::RequestJoin(12);
  LobbyXtHandler::RequestJoinRoom("301");
  LobbyXtHandler::RequestLeave();
  LobbyXtHandler::RequestsInfoPack();
  LobbyXtHandler::RequestJoinPack("302");
  LobbyXtHandler::RequestStart();
  LobbyXtHandler::RequestAbort();
  MinigameXtHandler::Start("300");
  MinigameXtHandler::Leave();
  MinigameXtHandler::Join("300");
  // An empty parameter list must send the same form as no list at all: "mj 301", without a
  // trailing field.
  MinigameXtHandler::Join("301", {});
  MinigameXtHandler::Join("302", {"0", "0"});
  // The arguments are name then game, but the request carries the game first: "mcp 300 0 Bo".
  MinigameXtHandler::JoinHostedPVP("Bo", "300");
  MinigameXtHandler::SendMessage("300", {});
  MinigameXtHandler::SendMessage("300", {"throw", "5"});
  MinigameXtHandler::MakePayment(25, "300", CurrencyType::Gems);
  MicrogameXtHandler::MakeStateRequest({"dig", "3"});
  MicrogameXtHandler::MakeGameEndRequest();
  EXPECT_EQ(net.SentLines(), (Lines{"lC 300 4", "lC 300 4 1 0", "li 12", "lir", "lj 12", "ljr 301", "ll", "lip", "ljp 302", "ls",
                                    "la", "ms 300", "ml", "mj 300",
                                    "mj 301", "mj 302 0 0", "mcp 300 0 Bo", "mm 300 SIG", "mm 300 throw 5 SIG",
                                    "mpc 25 300 0", "mgst dig 3 SIG", "mge"}));
  for (const SentRequest& r : net.Sent()) {
    SCOPED_TRACE(r.command);
    EXPECT_TRUE(r.toWorldExtension);
    EXPECT_FALSE(r.toSubRoom);
    EXPECT_TRUE(r.restartKeepAlive);
  }
}

TEST_F(MinigameXtHandlerTest, TreasureHuntAndLikesRequests) {
  // The hunt id is the first argument yet the last field sent: "js 7 500".
  TreasureHuntXtHandler::StartTreasureHunt(500, 7);
  TreasureHuntXtHandler::CancelTreasureHunt(500);
  TreasureHuntXtHandler::PrizePickedForTreasureHunt(500);
  TreasureHuntXtHandler::FinishTreasureHunt(500);
  TreasureHuntXtHandler::ResetTreasureHunts();
  LikesCounterXtHandler::UpdateUserLikeStatus("u-1", true, InventoryType::DenAccessory, 44, "Bo");
  LikesCounterXtHandler::UpdateUserLikeStatus("u-2", false, InventoryType::AvatarAccessory, 45, "Bo");
  LikesCounterXtHandler::CreateNewMasterpieceHashId("Bo", 47, "9e107d9d372bb6826bd81d3542a419d6");
  LikesCounterXtHandler::CreateNewMasterblockHashId("Bo", 46, "1,2,3");
  LikesCounterXtHandler::RequestShowcaseMasterItems();
  EXPECT_EQ(net.SentLines(), (Lines{"js 7 500", "jc 500", "jp 500", "jf 500", "rtrDEBUG", "lsu u-1 1 0 44 Bo",
                                    "lsu u-2 0 2 45 Bo", "lmh Bo 47 9e107d9d372bb6826bd81d3542a419d6",
                                    "lbh Bo 46 1,2,3", "lgs"}));
}

// While an invitation is pending, a second one is silently not sent, so the first "Cy" leaves no
// line. Cancelling frees the slot. Replies to others' invitations are not held back by the wait;
// they send 0 for accept and 1 for decline.
TEST_F(MinigameXtHandlerTest, OneInvitationAtATimeUntilCancelled) {
  EXPECT_TRUE(MinigameXtHandler::canSendPvpInvite());
  MinigameXtHandler::sendMinigamePvpInvite("300", "Bo");
  MinigameXtHandler::sendMinigamePvpInvite("300", "Cy");
  EXPECT_FALSE(MinigameXtHandler::canSendPvpInvite());
  MinigameXtHandler::sendMinigamePvpInviteCancel("300");
  MinigameXtHandler::sendMinigamePvpInvite("300", "Cy");
  MinigameXtHandler::sendMinigamePvpInviteReply("301", true);
  MinigameXtHandler::sendMinigamePvpInviteReply("301", false);
  EXPECT_EQ(net.SentLines(), (Lines{"mp 300 0 Bo", "mp 300 1", "mp 300 0 Cy", "mp 301 0", "mp 301 1"}));
}

// Values under the fixture's constants for user -1 (worked by hand):
//   10 gems of "500" under serial 100: (-2147483647 + 50 + 700) ^ 1, 5500 + 1300, 200 - 10 - 1;
//   4 gems of "600" under serial 200: (-2147483647 + 20 + 1400) ^ 1, 6600 + 2600, 400 - 4 - 1.
constexpr const char* kFirstAward = "mg -2147482898 6800 189";
constexpr const char* kSecondAward = "mg -2147482228 9200 395";

// An award needs a serial and a serial serves one award, whichever comes first. Serial 100 takes
// the 500 award and serial 200 the 600 award; -1 means that no serial is held.
TEST_F(MinigameXtHandlerTest, AwardsWaitForSerialsAndGoOldestFirstOnePerSerial) {
  MinigameXtHandler::GiveGems(10, "500");
  MinigameXtHandler::GiveGems(4, "600");
  EXPECT_TRUE(net.SentLines().empty());
  EXPECT_EQ(MinigameXtHandler::gemQueue.size(), 2u);

  MinigameXtHandler::OnGemSerial(100);
  EXPECT_EQ(net.SentLines(), Lines{kFirstAward});
  EXPECT_EQ(MinigameXtHandler::serialGems, -1);
  MinigameXtHandler::OnGemSerial(200);
  EXPECT_EQ(net.SentLines(), (Lines{kFirstAward, kSecondAward}));
  EXPECT_TRUE(MinigameXtHandler::gemQueue.empty());

  MinigameXtHandler::OnGemSerial(100);
  EXPECT_EQ(MinigameXtHandler::serialGems, 100) << "no award waits: the serial is kept";
  MinigameXtHandler::GiveGems(10, "500");
  MinigameXtHandler::GiveGems(4, "600");
  EXPECT_EQ(net.SentLines().back(), kFirstAward) << "a held serial sends at once";
  EXPECT_EQ(MinigameXtHandler::gemQueue.size(), 1u) << "the next waits for a new serial";
}

TEST_F(MinigameXtHandlerTest, ARefusedAwardGoesBackToTheFrontWithItsSerial) {
  MinigameXtHandler::GiveGems(10, "500");
  MinigameXtHandler::OnGemSerial(100);
  ASSERT_EQ(net.SentLines(), Lines{kFirstAward});
  // A resend interval of 10 for "mg" makes the next award, which follows at once, be refused.
  NetworkManager::AddRedudantCmdOverride("mg", 10);

  MinigameXtHandler::GiveGems(4, "600");
  MinigameXtHandler::OnGemSerial(200);  // inside the resend interval: refused
  EXPECT_EQ(net.SentLines().size(), 1u);
  // A refused send must not use up the serial or lose the award: both are kept for the next try.
  EXPECT_EQ(MinigameXtHandler::serialGems, 200);
  ASSERT_EQ(MinigameXtHandler::gemQueue.size(), 1u);

  NetworkManager::AddRedudantCmdOverride("mg", 0);
  // Adding an award is what triggers the retry. Serial 200 goes to the waiting 600 award, and the
  // new 700 award stays queued.
  MinigameXtHandler::GiveGems(7, "700");
  EXPECT_EQ(net.SentLines().back(), kSecondAward) << "the oldest goes first";
  ASSERT_EQ(MinigameXtHandler::gemQueue.size(), 1u);
  EXPECT_EQ(MinigameXtHandler::gemQueue.front().minigameDefID, "700");
}

TEST_F(MinigameXtHandlerTest, InitForgetsSerialAndAwards) {
  MinigameXtHandler::GiveGems(10, "500");
  MinigameXtHandler::serialGems = 5;
  MinigameXtHandler::Init();
  EXPECT_EQ(MinigameXtHandler::serialGems, -1);
  EXPECT_TRUE(MinigameXtHandler::gemQueue.empty());
}

// Two failures that differ: missing constants leave award and serial waiting, whereas a def id
// that is not a number can never be mixed, so that award is not queued even before a serial comes.
TEST(MinigameXtHandlerGemSettingsTest, WithoutConstantsOrWithABadDefIdNothingIsSent) {
  TestSupport::NetHarness net;
  MinigameXtHandler::Init();
  MinigameXtHandler::GiveGems(10, "500");
  MinigameXtHandler::OnGemSerial(100);
  EXPECT_TRUE(net.SentLines().empty());
  EXPECT_EQ(MinigameXtHandler::serialGems, 100) << "the serial is kept for the award";
  EXPECT_EQ(MinigameXtHandler::gemQueue.size(), 1u);

  MinigameXtHandler::Init();
  MinigameXtHandler::GiveGems(10, "darts");
  EXPECT_TRUE(MinigameXtHandler::gemQueue.empty()) << "an award that can never be sent is dropped";
  MinigameXtHandler::Init();
}

TEST(MinigameXtHandlerGemSettingsTest, ConstantsMustBeThreeListsOf32BitIntegers) {
  // The list needs exactly four entries, each within the signed or the unsigned 32-bit range:
  // -2147483648 and 4294967295 pass, 4294967296 does not.
  struct Case {
    const char* first;
    bool valid;
  } cases[] = {{"1,2,3,4", true}, {"-2147483648,4294967295,0,0", true}, {"1,2,3", false},
               {"1,2,3,4,5", false}, {"1,2,x,4", false}, {"4294967296,0,0,0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Engine::RuntimeOptions options;
    options.settings = {{"mg.first", c.first}, {"mg.second", "1,1,0"}, {"mg.third", "1,1,1,0"}};
    // Each case gets its own runtime, because the constants come from the runtime's settings.
    TestRuntime t(1.0 / 60.0, options);
    EXPECT_EQ(MinigameXtHandler::MixGems(1, {1, "2"}, 3).has_value(), c.valid);
  }
}

}  // namespace
