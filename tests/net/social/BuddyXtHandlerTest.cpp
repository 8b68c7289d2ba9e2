// Buddy requests as the connection manager receives them: command, parameters, signing, the
// own-name check and which repeats the resend interval lets through.
#include "net/requests/BuddyXtHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/HMACUtils.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace {

using Lines = std::vector<std::string>;

// Calls the static buddy request senders and compares the lines the harness recorded with the
// expected commands and parameters. The constructor sets the signature to "SIG", so signed
// requests have a predictable last field, and makes "Bo" the local player for the own-name check.
// Both the player and the user registry are static, so the destructor resets them.
class BuddyXtHandlerTest : public ::testing::Test {
 protected:
  BuddyXtHandlerTest() {
    HMACUtils::SetSignatureForTesting("SIG");
    UserInfo::Me::SetUser(UserInfo::Create("Bo", UserNameStatus::Moderated, 1));
  }
  ~BuddyXtHandlerTest() override {
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }

  TestSupport::NetHarness net;
};

TEST_F(BuddyXtHandlerTest, EachRequestNamesItsPlayer) {
  BuddyXtHandler::RequestBuddyAdd("Bo");
  BuddyXtHandler::RequestBuddyAdd("bo");
  BuddyXtHandler::RequestBuddyAddConfirm("pip", true);
  BuddyXtHandler::RequestBuddyAddConfirm("ann", false);
  BuddyXtHandler::RequestBuddyRemove("pip");
  BuddyXtHandler::RequestBuddyRoom("pip");
  BuddyXtHandler::RequestBuddyBlock("zed");
  BuddyXtHandler::RequestBuddyUnblock("zed");
  BuddyXtHandler::RequestBuddyRoomJoin("pip");
  BuddyXtHandler::RequestBuddyPackList();
  BuddyXtHandler::RequestFavoriteAdd("pip");
  BuddyXtHandler::RequestFavoriteRemove("pip");
  // Id lists are written with their length first and the signature last: two ids give "fpc 2
  // 300026 300027 SIG", and the empty list in the next call still writes its count, "fps 0 SIG".
  BuddyXtHandler::RequestFriendPointClaim({"300026", "300027"});
  BuddyXtHandler::RequestFriendPointSend({});
  BuddyXtHandler::RequestFriendPointStatus();
  EXPECT_EQ(net.SentLines(), (Lines{"ba bo", "bac pip 1", "bac ann 0", "bd pip", "br pip", "bb zed", "bu zed",
                                    "brj pip", "b#l", "bfa pip", "bfr pip", "fpc 2 300026 300027 SIG", "fps 0 SIG",
                                    "fpst SIG"}))
      << "a buddy request to the own name (exact case) is not sent";
  // Signed or not, all of these requests share the same routing: to the world extension, outside
  // any sub room, and restarting the keep-alive.
  for (const SentRequest& r : net.Sent()) {
    SCOPED_TRACE(r.command);
    EXPECT_TRUE(r.toWorldExtension);
    EXPECT_FALSE(r.toSubRoom);
    EXPECT_TRUE(r.restartKeepAlive);
  }
}

TEST_F(BuddyXtHandlerTest, OnlyTheRedundantCommandsRepeatInsideTheResendInterval) {
  // The first reply builds the route table, whose redundant routes give their commands the allowance.
  Xt::XtRouter::OnStringMessage(XtReader::Split("zz%-1"));
  NetworkManager::SetRedundantTimeForTesting(5.0f);
  // 360 frames make six seconds at 60 frames a second, one more than the five-second interval set
  // above. Requests sent too early would be held back in the first round as well.
  net.t().Frames(6 * 60);  // past the interval since the start
  for (int i = 0; i < 2; ++i) {
    BuddyXtHandler::RequestBuddyRemove("pip");
    BuddyXtHandler::RequestBuddyBlock("zed");
    BuddyXtHandler::RequestBuddyUnblock("zed");
    BuddyXtHandler::RequestFavoriteRemove("pip");
    BuddyXtHandler::RequestBuddyRoom("pip");
  }
  // The first round sends all five commands. The second follows at once, inside the interval, and
  // repeats four of them; "br pip" is held back, which makes nine lines and not ten.
  EXPECT_EQ(net.SentLines(), (Lines{"bd pip", "bb zed", "bu zed", "bfr pip", "br pip", "bd pip", "bb zed", "bu zed",
                                    "bfr pip"}));
}

}  // namespace
