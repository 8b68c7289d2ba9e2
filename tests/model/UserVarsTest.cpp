/*
 * Checks the logged-in player's stored variables and the settings, guest flags, chat rules and
 * membership state read through Me. Requests go from the Me setters into the harness's sent list,
 * while values come back through the reply handler or are written straight into the user record,
 * so a request by itself leaves the getter's value as it was. The Me fields and the world clock
 * are static and outlive a test, which is why the fixture resets the ones its tests depend on.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/UserInfoMe.h"
#include "net/connection/HMACUtils.h"
#include "net/connection/NetworkManager.h"
#include "support/client/NetHarness.h"
#include "support/client/NewFirstPlayScope.h"
#include "net/wire/XtReader.h"
#include "net/handlers/UserVarHandler.h"
#include "ui/framework/GameUIManager.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Me = UserInfo::Me;

class UserVarsTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // SetUserVar drops an id that has no definition, so the ids requested or stored below must be
    // added here. 55555 is absent, and the unknown-id check relies on that.
    for (const char* id : {"19938", "86089", "63789", "66218", "66214"}) AddDef(id, {.kind = InventoryType::UserVar});
    net_.Sent().clear();
    Me::PendingFlags = 0;
    Me::parentEmailState = ParentEmailState::None;
    Me::AccountCreatedTs = 0;
    Me::ChatSettingCurrent = AccountChatType::Bubble;
    Me::ChatSettingBase = AccountChatType::Bubble;
    CoreDateUtils::SetWorldClock([this] { return now_; });
  }
  void TearDown() override {
    // The clock installed in SetUp captures this fixture, so it must be replaced before the
    // fixture is destroyed; a later clock read would otherwise go through a dangling pointer.
    CoreDateUtils::SetWorldClock({});
    net_.Sent().clear();
    ModelTest::TearDown();
  }
  // The values of the last request, without the signature that ends every "zs".
  std::vector<std::string> LastParams() {
    if (net_.Sent().empty()) return {};
    std::vector<std::string> values = net_.Sent().back().parameters;
    // pop_back needs a non-empty list, so this helper suits only signed requests, which carry at
    // least the signature. {"63789", "5", "0", ""} becomes {"63789", "5", "0"}.
    values.pop_back();
    return values;
  }
  DateTime now_{2027, 3, 4, 10, 0, 0, 0, DateTimeKind::Utc};
  TestSupport::NetHarness net_;
};

TEST_F(UserVarsTest, RepliesStoreAndRequestsOnlySend) {
  std::vector<std::string> posts;
  MessageCallback<Message> onSet([&](Message& m) {
    posts.push_back(m.EventId() + " " + m.GetParam<std::string>("defID") + "=" +
                    std::to_string(m.GetParam<int32_t>("value")));
  });
  MessageCallback<Message> onList([&](Message& m) { posts.push_back(m.EventId()); });
  CoreMessageManager::AddListener("Network.zs", onSet);
  CoreMessageManager::AddListener("Network.zg", onList);
  EXPECT_EQ(Me::GetUserVar("19938"), -1);
  // Before login the value is -1, which has its bits all set in two's complement, so even bit 17
  // reads as set.
  EXPECT_TRUE(Me::GetUserVarBit("19938", 17));
  LogInAs("ann");
  // After the count of 2 come three fields per variable, the first its id and the last its value.
  // The 8 stored for 19938 has bit 0 clear, which is the state that allows buddy requests.
  Xt::UserVarHandler::HandleList(XtReader::Split("zl%-1%2%19938%x%8%86089%y%1"));
  EXPECT_EQ(Me::GetUserVar("19938"), 8);
  EXPECT_EQ(Me::GetUserVar("86089"), 1);
  EXPECT_TRUE(Me::BarIsUserName());
  EXPECT_TRUE(Me::AllowBuddyRequests());

  Me::SetUserVar("63789", 5, false, false);
  // Still 0 because sending does not store; the 5 appears only after the "zs" reply below is
  // handled.
  EXPECT_EQ(Me::GetRiftSeedsDetonated(), 0);
  ASSERT_EQ(net_.Sent().size(), 1u);
  const SentRequest& sent = net_.Sent()[0];
  EXPECT_EQ(sent.command, "zs");
  // Signed: the signature (empty until the signing key is built) follows the three values.
  EXPECT_EQ(sent.parameters, (std::vector<std::string>{"63789", "5", "0", ""}));
  EXPECT_TRUE(sent.toWorldExtension);
  EXPECT_FALSE(sent.toSubRoom);
  EXPECT_TRUE(sent.restartKeepAlive);
  EXPECT_EQ(HMACUtils::LastSigned().cmd, "zs");
  Xt::UserVarHandler::HandleSet(XtReader::Split("zs%-1%63789%5"));
  EXPECT_EQ(Me::GetRiftSeedsDetonated(), 5);
  // Each reply posts once, after storing: the list without values, the single set with both.
  EXPECT_EQ(posts, (std::vector<std::string>{"Network.zg", "Network.zs 63789=5"}));
  // The callbacks hold references to the local posts, so they have to be unregistered before this
  // test returns. They are named objects so that the same ones can be passed here.
  CoreMessageManager::RemoveListener("Network.zs", onSet);
  CoreMessageManager::RemoveListener("Network.zg", onList);

  // An id the chart lacks neither sends nor stores.
  Me::SetUserVar("55555", 1, true, false);
  Me::SetUserVar("55555", 1, true, true);
  EXPECT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(Me::GetUserVar("55555"), 0);
}

// A setter compares the wanted state with the stored one and sends nothing when they agree. For a
// flag the fields are id, bit number and new bit value; for a count they are id, value and 0.
// Allowing buddy requests is stored inverted, so refusing them sends bit 0 with 1.
TEST_F(UserVarsTest, SettingsSendOnlyChanges) {
  LogInAs("ann");
  Me::SetAllowBuddyRequests(true);
  EXPECT_TRUE(net_.Sent().empty());
  Me::SetAllowBuddyRequests(false);
  EXPECT_EQ(LastParams(), (std::vector<std::string>{"19938", "0", "1"}));
  Me::SetHideNametags(true);
  EXPECT_EQ(LastParams(), (std::vector<std::string>{"19938", "9", "1"}));
  Me::SetRiftSeedsDetonated(7);
  EXPECT_EQ(LastParams(), (std::vector<std::string>{"63789", "7", "0"}));
  EXPECT_EQ(net_.Sent().size(), 3u);
}

// Bit 12 is sent with opposite meanings: the account as logged in sends 1 for off, a premium
// member sends 1 for on. For the member a stored 0 already means off, so asking for off sends
// nothing; once 1 << 12 (4096) is stored, off goes out as 0.
TEST_F(UserVarsTest, AdvancedShoppingForMembersAndOthers) {
  auto me = LogInAs("ann");
  globalBools_["83782"] = true;
  Me::SetAdvancedShoppingOff(true);
  EXPECT_EQ(LastParams(), (std::vector<std::string>{"19938", "12", "1"}));
  EXPECT_TRUE(Me::AdvancedShoppingOff());

  me->accountType = AccountType::PremiumMember;
  EXPECT_TRUE(Me::AdvancedShoppingOff());
  net_.Sent().clear();
  Me::SetAdvancedShoppingOff(true);
  EXPECT_TRUE(net_.Sent().empty());
  Me::SetAdvancedShoppingOff(false);
  EXPECT_EQ(LastParams(), (std::vector<std::string>{"19938", "12", "1"}));
  me->SetUserVarLocal("19938", 1 << 12);
  EXPECT_FALSE(Me::AdvancedShoppingOff());
  Me::SetAdvancedShoppingOff(true);
  EXPECT_EQ(LastParams(), (std::vector<std::string>{"19938", "12", "0"}));
  // Bit 12 is still set here, yet the member now reads as off: the getter depends on this global
  // as well as on the stored bit.
  globalBools_["83782"] = false;
  EXPECT_TRUE(Me::AdvancedShoppingOff());
}

TEST_F(UserVarsTest, PendingFlagsAndAlphaQuiz) {
  auto me = LogInAs("ann");
  EXPECT_TRUE(Me::IsGuest());
  // The new flags replace the old ones. 33 is 32 + 1, and 1 marks a registered account; 10 is 8 +
  // 2, and false as the second argument takes out the 8, so exactly 2 remains with nothing left of
  // 33.
  Me::SetPendingFlagsFromServer(33, true);
  EXPECT_FALSE(Me::IsGuest());
  Me::SetPendingFlagsFromServer(10, true);
  EXPECT_TRUE(Me::IsFitCheckBlocked());
  Me::SetPendingFlagsFromServer(10, false);
  EXPECT_FALSE(Me::IsFitCheckBlocked());
  EXPECT_EQ(Me::PendingFlags, 2u);
  EXPECT_EQ(Me::GetMatchedPackAlpha(), -1);
  me->SetUserVarLocal("66214", 3);
  // The 3 is stored but not yet reported: the getter answers -1 until 66218 is set as well.
  EXPECT_EQ(Me::GetMatchedPackAlpha(), -1);
  me->SetUserVarLocal("66218", 1);
  EXPECT_EQ(Me::GetMatchedPackAlpha(), 3);
}

TEST_F(UserVarsTest, TypedChat) {
  EXPECT_FALSE(Me::SocialContractAgreed());
  auto me = LogInAs("ann");
  EXPECT_TRUE(Me::SocialContractAgreed());
  Me::SetPendingFlagsFromServer(1, true);
  Me::parentEmailState = ParentEmailState::Activated;
  EXPECT_FALSE(Me::CanTypeChat());
  me->SetUserVarLocal("86089", 1);
  EXPECT_FALSE(Me::SocialContractAgreed());
  // Registered and contract accepted, but on Bubble.
  EXPECT_FALSE(Me::CanTypeChat());
  Me::ChatSettingCurrent = AccountChatType::Restricted;
  EXPECT_TRUE(Me::CanTypeChat());
  EXPECT_TRUE(Me::CanTypeInSkarnAGrams());
  // The base setting is still Bubble from SetUp while the current one is Restricted, and that pair
  // counts as degraded.
  EXPECT_TRUE(Me::IsChatDegraded());
  Me::ChatSettingCurrent = AccountChatType::NoChat;
  EXPECT_FALSE(Me::CanBubbleChat());
}

TEST_F(UserVarsTest, TypedChatWaitsForTheParentsConfirmation) {
  auto me = LogInAs("ann");
  me->SetUserVarLocal("86089", 1);
  Me::SetPendingFlagsFromServer(1, true);
  Me::ChatSettingCurrent = AccountChatType::Restricted;
  // Policy start 2027-01-01 UTC; the account was made on 2027-03-02 10:00 UTC.
  calendarStarts_["86088"] = DateTime(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks();
  Me::AccountCreatedTs = 1803981600;
  struct Case {
    int32_t days;
    DateTime now;
    bool rejected;
  };
  // With 0 days the wait never runs out, so a year later typing is still refused. With 3 days it
  // ends at 2027-03-02 10:00 plus three days: one second earlier is refused, the exact moment is
  // accepted.
  const Case cases[] = {
      {0, DateTime(2027, 3, 4, 10, 0, 0, 0, DateTimeKind::Utc), true},
      {0, DateTime(2028, 3, 4, 10, 0, 0, 0, DateTimeKind::Utc), true},
      {3, DateTime(2027, 3, 5, 9, 59, 59, 0, DateTimeKind::Utc), true},
      {3, DateTime(2027, 3, 5, 10, 0, 0, 0, DateTimeKind::Utc), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    globals_["86087"] = c.days;
    now_ = c.now;
    EXPECT_EQ(Me::TypeChatRejected_ParentEmailConfirmation(), c.rejected);
    // The other conditions for typing are met above, so the confirmation rule alone decides the
    // result here.
    EXPECT_EQ(Me::CanTypeChat(), !c.rejected);
  }
  // Activated e-mail, or an account made before the policy: never refused.
  globals_["86087"] = 0;
  Me::parentEmailState = ParentEmailState::Activated;
  EXPECT_FALSE(Me::TypeChatRejected_ParentEmailConfirmation());
  Me::parentEmailState = ParentEmailState::Pending;
  // This timestamp is 2027-01-01 00:00 UTC, exactly the policy start, so the comparison is strict:
  // an account made at that moment is still exempt. The 0 days set above rule out an expired wait
  // as the reason.
  Me::AccountCreatedTs = 1798761600;
  EXPECT_FALSE(Me::TypeChatRejected_ParentEmailConfirmation());
}

}  // namespace

namespace {

using PromoteTest = UserVarsTest;

// PromoteTest is an alias of UserVarsTest, so the same SetUp runs under another suite name.
// Passing -1 days promotes the account but keeps the 4 already known; the second call updates the
// days to 30 without queuing another window.
TEST_F(PromoteTest, PromotionQueuesTheWelcomeOnceAndKeepsUnknownDays) {
  GameUIManager::QueuedWindows().clear();
  auto me = LogInAs("ann");
  Me::DaysLeftOnSubscription = 4;
  Me::PromoteToMember(-1);
  EXPECT_EQ(me->accountType, AccountType::PremiumMember);
  EXPECT_EQ(Me::DaysLeftOnSubscription, 4);
  Me::PromoteToMember(30);
  EXPECT_EQ(Me::DaysLeftOnSubscription, 30);
  EXPECT_EQ(GameUIManager::QueuedWindows(), std::vector<std::string>{"UI_Popup_Member_New"});
  Me::NumLogins = 60;
  Me::SetPendingFlagsFromServer(1, true);
  EXPECT_FALSE(Me::IsNewUser());
  // 60 logins was too many for a new user and 49 is not, so the limit lies between the two.
  Me::NumLogins = 49;
  EXPECT_TRUE(Me::IsNewUser());
  EXPECT_FALSE(Me::EligibleForNewOnboarding());
  {
    // Being a new user is not enough for the new onboarding; it also needs this scope, whose
    // effect ends with the block.
    TestSupport::NewFirstPlayScope newFirstPlay;
    EXPECT_TRUE(Me::EligibleForNewOnboarding());
  }
  EXPECT_FALSE(Me::EligibleForNewOnboarding());
  GameUIManager::QueuedWindows().clear();
}

}  // namespace
