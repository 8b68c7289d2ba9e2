// Saved accounts in the device's stored settings: the stored form both ways, its older widths,
// damaged values, the token rules and the per-tier keys; the A/B test eligibility.
#include "net/connection/AccountListManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreLocalSaveManager.h"
#include "core/GlobalSettingsEnums.h"
#include "data/features/InterfaceDefs.h"
#include "model/ItemDefs.h"
#include "net/connection/ABTestManager.h"
#include "support/client/NetHarness.h"
#include "support/client/NewFirstPlayScope.h"

namespace {

// A plain copy of one saved account, so that whole lists can be compared with the defaulted ==.
// The initializers below depend on the member order, in which flags comes after pet2 and fit,
// unlike the stored text, where flags comes before them.
struct EntryView {
  std::string name, token, avatar, pet, pet2, fit;
  int32_t flags;
  bool saveToken;
  bool operator==(const EntryView&) const = default;
};

std::vector<EntryView> Entries() {
  std::vector<EntryView> out;
  for (const AccountListItem& e : AccountListManager::AccountList())
    out.push_back({e.Username, e.Token, e.AvatarBase64, e.PetPrimaryBase64, e.PetSecondaryBase64, e.FitCheckBase64,
                   e.Flags, e.SaveToken});
  return out;
}

class AccountListManagerTest : public ::testing::Test {
 protected:
  // The account list is static, so it is reset on both sides of a test; otherwise entries or the
  // last index would carry over into the next one.
  AccountListManagerTest() { AccountListManager::ResetForTesting(); }
  ~AccountListManagerTest() override { AccountListManager::ResetForTesting(); }

  // Writes the text directly and then reloads, bypassing AddAccountToList, so that older and
  // damaged forms can be fed to the reader. The "-DEV" ending belongs to the DEV tier; under PROD
  // the key has no ending.
  static void Store(const std::string& text) {
    CoreLocalSaveManager::instance().SetString("UserAccountList-DEV", text, false);
    AccountListManager::LoadAccountList();
  }
  static std::string Stored() { return CoreLocalSaveManager::instance().GetString("UserAccountList-DEV", false); }

  TestSupport::NetHarness net_;
};

// An entry may have three, four, five, six or seven items, and fields beyond its width stay empty
// or 0. A stored token of -1 is a marker, not a token: bob reads back with an empty token and
// saveToken false.
TEST_F(AccountListManagerTest, StoredWidthsRead) {
  struct Case {
    const char* stored;
    std::vector<EntryView> entries;
  };
  const Case cases[] = {
      {"", {}},
      {"username:ann,token:t1,avatar:AV,username:bob,token:-1,avatar:",
       {{"ann", "t1", "AV", "", "", "", 0, true}, {"bob", "", "", "", "", "", 0, false}}},
      {"username:ann,token:t1,avatar:AV,pet:P1", {{"ann", "t1", "AV", "P1", "", "", 0, true}}},
      {"username:ann,token:t1,avatar:AV,pet:P1,flags:3", {{"ann", "t1", "AV", "P1", "", "", 3, true}}},
      {"username:ann,token:t1,avatar:AV,pet:P1,flags:3,pet2:P2", {{"ann", "t1", "AV", "P1", "P2", "", 3, true}}},
      {"username:ann,token:t1,avatar:AV,pet:,flags:33,pet2:,fitCheck:e30=",
       {{"ann", "t1", "AV", "", "", "e30=", 33, true}}},
      // Items that do not fill a last entry are ignored; a repeated name (same case) is skipped.
      {"username:ann,token:t1,avatar:AV,username:ann,token:t2,avatar:,username:cy,token:t3",
       {{"ann", "t1", "AV", "", "", "", 0, true}}},
  };
  // In the last case the width is three: eight items give two full entries and two left over. The
  // second ann is skipped as a repeat, so her t1 stays, and cy is dropped for want of an avatar
  // item.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Store(c.stored);
    EXPECT_EQ(Entries(), c.entries);
  }
  Store("username:ann,token:t1,avatar:AV,pet:,flags:33,pet2:,fitCheck:e30=");
  // The field keeps its Base64 text and is decoded on request: "e30=" stands for the two
  // characters "{}".
  EXPECT_EQ(AccountListManager::AccountList()[0].FitCheckJson(), "{}");
}

// Reading stops at the first bad entry, so the sound entry c after it is lost too, while a stays.
// A flags value that is no number and a fitCheck that is not Base64 log an error; a misspelled key
// ends the read silently.
TEST_F(AccountListManagerTest, DamageEndsTheReadAndKeepsEarlierEntries) {
  struct Case {
    const char* stored;
    std::vector<std::string> names;
    bool logged;
  };
  const Case cases[] = {
      {"username:a,token:1,avatar:,pet:,flags:0,username:b,token:2,avatar:,pet:,flags:x1,username:c,token:3,avatar:,"
       "pet:,flags:0",
       {"a"}, true},
      {"username:a,token:1,avatar:,username:b,tokn:2,avatar:,username:c,token:3,avatar:", {"a"}, false},
      {"username:a,token:1,avatar:,pet:,flags:0,pet2:,fitCheck:e30=,username:b,token:2,avatar:,pet:,flags:0,pet2:,"
       "fitCheck:%%",
       {"a"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The log lasts for the whole test, so without clearing it an error from the first case would
    // still be found in the second, which expects none.
    net_.t().log().Clear();
    Store(c.stored);
    std::vector<std::string> names;
    for (const EntryView& e : Entries()) names.push_back(e.name);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(net_.t().log().Contains("Error loading accountList: "), c.logged);
  }
}

TEST_F(AccountListManagerTest, GuestWithoutTokenIsKeptWithAnError) {
  Store("username:Guest-1,token:,avatar:");
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_TRUE(net_.t().log().Contains(
      "ERROR: Guest Account Added to Account List with no token!!! Will Not be able to log in!!!"));
}

TEST_F(AccountListManagerTest, AddingPutsTheAccountFirstAndReplacesItsCaseVariant) {
  EXPECT_EQ(Stored(), "");
  AccountListManager::AddAccountToList("Ann", 1, "AV", "t1");
  AccountListManager::AddAccountToList("bob", 0, "", "t2");
  // This finds "Ann" despite the different case. Adding "ANN" then replaces that entry, moves it
  // ahead of bob and takes the new flags and avatar, but inherits the ban on saving, so the list
  // stores -1 instead of t3.
  AccountListManager::SetAccountCanSaveToken("ann", false);
  AccountListManager::AddAccountToList("ANN", 0, "AV2", "t3");
  EXPECT_EQ(Stored(),
            "username:ANN,token:-1,avatar:AV2,pet:,flags:0,pet2:,fitCheck:,"
            "username:bob,token:t2,avatar:,pet:,flags:0,pet2:,fitCheck:");
  EXPECT_EQ(AccountListManager::LastAccountIndex(), 0);
  EXPECT_FALSE(AccountListManager::GetCanAccountSaveToken("ann")) << "carried over from the old entry";
  // A name that is not in the list may save its token; the ban has to be set on an existing entry.
  EXPECT_TRUE(AccountListManager::GetCanAccountSaveToken("nobody"));
  // A new read shows the stored form: the kept token is gone.
  AccountListManager::LoadAccountList();
  EXPECT_EQ(Entries()[0], (EntryView{"ANN", "", "AV2", "", "", "", 0, false}));
  EXPECT_EQ(AccountListManager::GetFirstAccount()->Username, "ANN");
}

// A guest's token survives both clearing and a ban on saving, so "g" is still stored rather than
// an empty value or -1. For ann clearing leaves an empty token, not -1, because she may still save
// one.
TEST_F(AccountListManagerTest, TokensClearExceptAGuests) {
  AccountListManager::AddAccountToList("Guest-7", 0, "", "g");
  AccountListManager::AddAccountToList("ann", 0, "", "a");
  AccountListManager::ClearTokenForAccount("ANN");
  AccountListManager::ClearTokenForAccount("guest-7");
  AccountListManager::SetAccountCanSaveToken("Guest-7", false);
  AccountListManager::ClearTokenForAccount("nobody");
  EXPECT_EQ(Stored(),
            "username:ann,token:,avatar:,pet:,flags:0,pet2:,fitCheck:,"
            "username:Guest-7,token:g,avatar:,pet:,flags:0,pet2:,fitCheck:");
  // A guest is displayed by a localized text instead of the account name. The hook makes the
  // requested id visible in the result, and being shared state it is reset at the end of the test.
  ItemDefs::Hooks().localizedString = [](std::string_view id) { return "text " + std::string(id); };
  EXPECT_EQ(AccountListManager::GetAccountByUsername("guest-7")->GetUsernameForDisplay(), "text 20970");
  EXPECT_EQ(AccountListManager::GetAccountByUsername("ann")->GetUsernameForDisplay(), "ann");
  ItemDefs::ResetHooks();
}

// New accounts go to the front, so ann is at 0 and bob at 1. Removing bob leaves the last index at
// 0; removing ann, the entry it points to, sets it to -1. Removing a name that is already gone
// changes nothing.
TEST_F(AccountListManagerTest, RemovingForgetsTheLastIndexOnlyForItsEntry) {
  AccountListManager::AddAccountToList("bob", 0, "", "b");
  AccountListManager::AddAccountToList("ann", 0, "", "a");
  AccountListManager::RemoveAccountFromList("BOB");
  EXPECT_EQ(AccountListManager::LastAccountIndex(), 0);
  AccountListManager::RemoveAccountFromList("ann");
  EXPECT_EQ(AccountListManager::LastAccountIndex(), -1);
  AccountListManager::RemoveAccountFromList("ann");
  EXPECT_EQ(Stored(), "");
  EXPECT_FALSE(AccountListManager::GetFirstAccount().has_value());
}

TEST_F(AccountListManagerTest, NamesAndTokensThatWouldBreakTheListAreRefused) {
  AccountListManager::AddAccountToList("ann", 0, "", "a");
  // In the stored text a comma separates items and a colon separates key from value, so a name
  // with either, or a token with a comma, would be read back as different items.
  for (auto [name, token] : {std::pair{"b,ob", "t"}, {"b:ob", "t"}, {"bob", "t,1"}}) {
    SCOPED_TRACE(name);
    AccountListManager::AddAccountToList(name, 0, "", token);
  }
  // Reloading makes the check cover the stored text and not just the list in memory.
  AccountListManager::LoadAccountList();
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].name, "ann");
  EXPECT_EQ(net_.t().log().Count("Account not saved"), 3u);
  EXPECT_FALSE(net_.t().log().Contains("t,1")) << "no token in the log";
}

// The tier picks the storage key, so an account added under one tier does not show under another.
TEST_F(AccountListManagerTest, TiersKeepTheirOwnLists) {
  AccountListManager::AddAccountToList("dev", 0, "", "d");
  net_.network().serverTier = ServerTier::PROD;
  AccountListManager::LoadAccountList();
  EXPECT_TRUE(Entries().empty());
  AccountListManager::AddAccountToList("prod", 0, "", "p");
  EXPECT_EQ(CoreLocalSaveManager::instance().GetString("UserAccountList", false),
            "username:prod,token:p,avatar:,pet:,flags:0,pet2:,fitCheck:");
  net_.network().serverTier = ServerTier::DEV;
  // No explicit load follows the switch back to DEV, so GetFirstAccount itself must answer from
  // the current tier's list and not from the PROD entries read before.
  EXPECT_EQ(AccountListManager::GetFirstAccount()->Username, "dev");
}

TEST(ABTestManagerTest, EligibilityByDefAndById) {
  TestSupport::NetHarness net;
  auto test = std::make_shared<ABTestDef>();
  test->defID = "9001";
  auto other = std::make_shared<ABTestDef>();
  other->defID = "9002";
  auto onboarding = std::make_shared<ABTestDef>();
  onboarding->defID = "55451";
  // Only 9001 is made available, so 9002 is refused although its definition is just as complete.
  ABTestManager::SetAvailableABTests({test});
  EXPECT_TRUE(ABTestManager::EligibleForTest(*test));
  EXPECT_FALSE(ABTestManager::EligibleForTest(*other));
  {
    TestSupport::NewFirstPlayScope newFirstPlay;
    // 55451 is not in the available list; it is eligible solely through the new first play scope
    // and loses that when the block ends.
    EXPECT_TRUE(ABTestManager::EligibleForTest(*onboarding));
  }
  EXPECT_FALSE(ABTestManager::EligibleForTest(*onboarding));
  // The overload taking an id has to find the definition first; an unknown id is refused and
  // logged instead of throwing.
  EXPECT_FALSE(ABTestManager::EligibleForTest(std::string("424242")));
  EXPECT_TRUE(net.t().log().Contains("Invalid defId on AB Test Eligibility check! DefID: 424242"));
  // The available tests are static, so they are emptied here to keep 9001 from reaching later
  // tests.
  ABTestManager::SetAvailableABTests({});
}

}  // namespace
