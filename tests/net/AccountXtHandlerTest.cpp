// Account requests as the server manager receives them, and the account answers as the bus sees them.
#include "net/requests/AccountXtHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalSettingsManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/AccountRecords.h"
#include "model/UserInfoMe.h"
#include "net/connection/QXCrypto.h"
#include "net/replies/CreateGuestAccountMessage.h"
#include "net/replies/RegisterAccountMessage.h"
#include "net/replies/UserNameAvailableMessage.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"
#include "util/Base64.h"

namespace {

using Strings = std::vector<std::string>;

// PendingFlags is static and decides whether the player counts as a guest, so it is zeroed before
// and after a test. Tests that expect a guest at the start depend on this.
class AccountXtHandlerTest : public ::testing::Test {
 protected:
  AccountXtHandlerTest() { UserInfo::Me::PendingFlags = 0; }
  ~AccountXtHandlerTest() override { UserInfo::Me::PendingFlags = 0; }

  // Needs at least one sent request, since back() on an empty list is undefined. The reference
  // points into the sent list, so a later request may invalidate it.
  const SentRequest& Last() { return net_.Sent().back(); }

  TestSupport::NetHarness net_;
};

// The order of the 26 fields is the contract: language, version, twenty choices at 2 to 21, then
// store, device kind, device model and a last field that is empty here. The choices have distinct
// values, apart from the eyelash flag, so that a swapped pair shows up.
TEST_F(AccountXtHandlerTest, GuestAccountCarriesTheChoicesInOrderToTheAccountExtension) {
  net_.t().rt().device().deviceModel = "Pixel 100% Pro%";
  auto* settings = Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
  // The manager is initialised before the version is assigned, so the value under test is the one
  // that stands when the request is built.
  settings->InitInternal();
  settings->version = "7.2.1";
  CreateAccountInfo info;
  info.avDefID = "12";
  info.avNameDefID1 = "n1";
  info.avNameDefID2 = "n2";
  info.avNameDefID3 = "n3";
  info.avBodyColor1DefID = "b1";
  info.avBodyColor2DefID = "b2";
  info.avEyeDefID = "e";
  info.avEyeColorDefID = "ec";
  info.avHasEyelashes = true;
  info.petDefID = "p";
  info.petColor1DefID = "pc1";
  info.petColor2DefID = "pc2";
  info.petEyeDefID = "pe";
  info.petEyeColorDefID = "pec";
  info.petFavFoodDefID = "food";
  info.petFavToyDefID = "toy";
  info.petTrait1DefID = "t1";
  info.petTrait2DefID = "t2";
  info.petTrait3DefID = "t3";
  info.denThemeSelection = 3;
  AccountXtHandler::RequestCreateGuestAccount(info);
  ASSERT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(Last().command, "lcg");
  EXPECT_FALSE(Last().toWorldExtension) << "the account extension";
  EXPECT_FALSE(Last().restartKeepAlive);
  const Strings& p = Last().parameters;
  ASSERT_EQ(p.size(), 26u);
  EXPECT_EQ(p[0], "0") << "English";
  EXPECT_EQ(Strings(p.begin() + 2, p.begin() + 22),
            (Strings{"12", "n1", "n2", "n3", "b1", "b2", "e", "ec", "1", "p", "pc1", "pc2", "pe", "pec", "food", "toy",
                     "t1", "t2", "t3", "3"}));
  EXPECT_EQ(p[1], "7.2.1");
  EXPECT_EQ(p[22], "4") << "the main store build";
  EXPECT_EQ(p[23], "1") << "a phone";
  // The percent sign separates fields in these messages, so one inside the model name would shift
  // the fields after it; it is sent as an underscore.
  EXPECT_EQ(p[24], "Pixel 100_ Pro_");
  EXPECT_EQ(p[25], "");
  info.avHasEyelashes = false;
  // Builds the list without sending anything. Index 10 is the eyelash flag: the choices start at 2
  // and it is the ninth of them.
  EXPECT_EQ(AccountXtHandler::CreateGuestAccountParams(info)[10], "0");
  // The settings manager was created by this test, not by the fixture, so it has to be shut down
  // and then destroyed here or it would remain for the tests that follow.
  settings->DeinitInternal();
  Engine::Object::DestroyImmediate(settings->gameObject());
}

TEST_F(AccountXtHandlerTest, RegistrationSendsTheEncryptedPasswordAndOptionalParts) {
  // The key must be in place before the request, because the password is encrypted with a key
  // derived from it and the test derives the same one to decrypt.
  net_.server().SetHashKeyForTesting("k3y");
  struct Case {
    int32_t month;
    RegisterAccountInfo::Gender gender;
    std::string birthday, gender_text;
  };
  // The month goes out as given, with no shift: 3 gives "3/14/2010" and 0 gives "0/14/2010". A
  // month of -1 leaves the whole birthday empty even though day and year are filled in. Gender is
  // "1" for male, "0" for female and empty for none.
  const Case cases[] = {
      {3, RegisterAccountInfo::Gender::Male, "3/14/2010", "1"},
      {0, RegisterAccountInfo::Gender::Female, "0/14/2010", "0"},
      {-1, RegisterAccountInfo::Gender::None, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.birthday);
    RegisterAccountInfo info;
    info.userName = "Ann";
    info.email = "ann@example.test";
    info.password = "s3cret";
    info.birthdayMonth = c.month;
    info.birthdayDay = 14;
    info.birthdayYear = 2010;
    info.gender = c.gender;
    AccountXtHandler::RequestRegisterAccount(info);
    EXPECT_EQ(Last().command, "uar");
    EXPECT_TRUE(Last().toWorldExtension) << "the world extension, unlike \"lcg\"";
    EXPECT_FALSE(Last().restartKeepAlive);
    const Strings& p = Last().parameters;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0], "Ann");
    EXPECT_EQ(p[1], "ann@example.test");
    const std::string sealed = Base64::Decode(p[2]);
    // The first 16 bytes are the initialisation vector and the rest is the encrypted password, so
    // a shorter or equal length would leave nothing to decrypt.
    ASSERT_GT(sealed.size(), 16u);
    // The test decrypts the field and compares the plain text, so it does not depend on which
    // initialisation vector was used.
    EXPECT_EQ(QXCrypto::DecryptStringFromBytes(sealed.substr(16), QXCrypto::CreateEncryptionKeyBytesFromHashKey("k3y"),
                                               sealed.substr(0, 16)),
              "s3cret");
    EXPECT_EQ(p[3], c.birthday);
    EXPECT_EQ(p[4], c.gender_text);
  }
}

TEST_F(AccountXtHandlerTest, UpkeepRequests) {
  AccountXtHandler::RequestUserNameAvailableToRegister("Wanted Name");
  EXPECT_EQ(Last().command, "uua");
  EXPECT_EQ(Last().parameters, (Strings{"0", "Wanted Name"}));
  EXPECT_TRUE(Last().toWorldExtension);
  EXPECT_TRUE(Last().restartKeepAlive);

  EXPECT_FALSE(UserInfo::Me::HasCompletedTutorial());
  AccountXtHandler::RequestTutorialComplete();
  EXPECT_EQ(Last().command, "utc");
  EXPECT_TRUE(Last().parameters.empty());
  // The request itself marks the tutorial as done on the client; no answer has arrived at this
  // point.
  EXPECT_TRUE(UserInfo::Me::HasCompletedTutorial());

  AccountXtHandler::RequestDailyReset();
  EXPECT_EQ(Last().command, "udr");
  EXPECT_TRUE(Last().restartKeepAlive);
  EXPECT_EQ(AccountXtHandler::GetAffiliateID(), "");
}

class AccountHandlerTest : public AccountXtHandlerTest {
 protected:
  // Feeds fields that are already split into the router, so the lookup by command is exercised
  // along with the handler. The first field is the command, the second is -1 in these tests, and
  // the answer's own fields start at the third.
  static void Arrive(Strings fields) {
    Xt::XtRouter::OnStringMessage(std::make_shared<const Xt::XtRouter::Fields>(std::move(fields)));
  }
};

// Status 1 passes on the name and token. With status 0 the message is still posted, so that
// listeners learn of the failure, but both texts stay empty even though the answer carried some.
TEST_F(AccountHandlerTest, GuestAccountAnswer) {
  std::vector<std::pair<std::string, std::string>> got;
  CoreMessageManager::AddListener<CreateGuestAccountMessage>(
      "Network.lcg", MessageCallback<CreateGuestAccountMessage>([&](CreateGuestAccountMessage& m) {
        got.emplace_back(m.Username, m.AuthToken);
      }));
  Arrive({"lcg", "-1", "1", "Guest-12", "tok"});
  Arrive({"lcg", "-1", "0", "Ignored", "ignored"});
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"Guest-12", "tok"}, {"", ""}}));
}

// The listener reads IsGuest while the message is being delivered, which proves the order: the
// account is marked registered first, then posted. The refused answer comes first because a mark
// set by the accepted one would hide whether a refusal sets it too.
TEST_F(AccountHandlerTest, RegisteredAccountIsMarkedBeforeThePost) {
  std::vector<bool> registeredWhenPosted;
  std::vector<std::string> tokens;
  CoreMessageManager::AddListener<RegisterAccountMessage>(
      "Network.uar", MessageCallback<RegisterAccountMessage>([&](RegisterAccountMessage& m) {
        registeredWhenPosted.push_back(!UserInfo::Me::IsGuest());
        tokens.push_back(m.AuthToken);
      }));
  Arrive({"uar", "-1", "0", "nope"});
  Arrive({"uar", "-1", "1", "tok"});
  EXPECT_EQ(registeredWhenPosted, (std::vector<bool>{false, true}));
  EXPECT_EQ(tokens, (Strings{"", "tok"}));
}

// Status 0 collects the fields after it as suggestions and leaves out empty ones, so "x", "", "y"
// gives two. Status 1 gives none even when fields follow, and an answer that ends at the status
// gives an empty list without failing.
TEST_F(AccountHandlerTest, NameCheckSuggestionsSkipEmptyFields) {
  std::vector<std::pair<int32_t, Strings>> got;
  CoreMessageManager::AddListener<UserNameAvailableMessage>(
      "Network.uua", MessageCallback<UserNameAvailableMessage>([&](UserNameAvailableMessage& m) {
        got.emplace_back(m.Status, m.Suggestions);
      }));
  Arrive({"uua", "-1", "0", "x", "", "y"});
  Arrive({"uua", "-1", "1", "x", "y"});
  Arrive({"uua", "-1", "0"});
  EXPECT_EQ(got, (std::vector<std::pair<int32_t, Strings>>{{0, {"x", "y"}}, {1, {}}, {0, {}}}));
}

TEST_F(AccountHandlerTest, AStatusThatIsNoNumberPostsNothing) {
  int posts = 0;
  CoreMessageManager::AddListener<UserNameAvailableMessage>(
      "Network.uua", MessageCallback<UserNameAvailableMessage>([&](UserNameAvailableMessage&) { ++posts; }));
  // The exception leaves the router, so the caller sees it, and the status must be parsed before
  // the post or the count would be 1.
  EXPECT_ANY_THROW(Arrive({"uua", "-1", "yes"}));
  EXPECT_EQ(posts, 0);
}

}  // namespace
