#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ModelFixture.h"
#include "model/PetInfo.h"
#include "model/UserFitData.h"
#include "model/UserInfoMe.h"
#include "net/LoginReplyHandler.h"
#include "net/connection/NetworkManager.h"
#include "support/SourceTree.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Me = UserInfo::Me;

nlohmann::json LoginFixture() {
  std::ifstream in(TestSupport::SourcePath("tests/model/fixtures/login_reply.json"));
  return nlohmann::json::parse(in);
}

class UserInfoMeTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    CoreDateUtils::SetWorldClock([this] { return now_; });
    fixture_ = LoginFixture();
  }
  void TearDown() override {
    CoreDateUtils::SetWorldClock({});
    ModelTest::TearDown();
  }
  nlohmann::json Params() const { return fixture_["params"]; }
  nlohmann::json Without(const char* key) const {
    auto p = Params();
    p.erase(key);
    return p;
  }

  DateTime now_{2027, 3, 4, 10, 0, 0};
  nlohmann::json fixture_;
};

TEST_F(UserInfoMeTest, AReplyWithEveryKeyLoads) {
  ASSERT_EQ(LoginReplyHandler::Handle(Params()), LoginStatus::Success) << log_.Dump();
  auto user = Me::User();
  ASSERT_TRUE(user);
  EXPECT_EQ(UserInfo::GetByUserName("ann"), user);
  EXPECT_EQ(UserInfo::GetBySfsUserId(17), user);
  EXPECT_EQ(user->accountType, AccountType::PremiumMember);
  EXPECT_EQ(Me::DbUserId, 120);
  EXPECT_EQ(Me::PetInvIdSecondary, 602);
  EXPECT_EQ(Me::Sapphires, 12345);
  EXPECT_DOUBLE_EQ(Me::UnredeemedEcoCredits, 2.5);
  EXPECT_EQ(Me::LastEcoCreditUpdate, DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(Me::ActiveMissionDefId, "3001");
  ASSERT_EQ(Me::Missions.count("3001"), 1u);
  EXPECT_EQ(Me::Missions["3001"].taskCounts["3101"], 2);
  EXPECT_EQ(Me::Missions["3001"].taskCounts["3102"], 3);
  EXPECT_EQ(Me::AccountCreatedTs, 1700000000);
  EXPECT_EQ(user->unlockedBadges, (std::set<std::string>{"11", "12"}));
  EXPECT_EQ(user->userFitData->json, "{\"1001\":{\"hat\":1}}");
  EXPECT_EQ(Me::MaxPotions, 100);
  EXPECT_EQ(Me::Shard, -1);
  EXPECT_EQ(NetworkManager::SessionID(), 4242);
  // Interactions 10: bits 1 and 3.
  EXPECT_TRUE(Me::CanTrade);
  EXPECT_EQ(Me::ChatSettingCurrent, AccountChatType::Bubble);
  EXPECT_EQ(Me::AvailableABTestIds, (std::vector<std::string>{"9001", "9002"}));
  EXPECT_EQ(Me::IsoCountryCode, "us");
  EXPECT_EQ(Me::adsViewedToday.at(AdPlacementType::LoadingScreen), 2);
  EXPECT_EQ(Me::dailyAdMaxes.at(AdPlacementType::MysteryChest), 5);
  EXPECT_EQ(user->level, 3);
  EXPECT_EQ(Me::PointsNeededForNext, 100);
  EXPECT_EQ(Me::LastLogin, now_);
  EXPECT_FALSE(Me::IsSilenced);
  // The account's secrets never reach the log.
  EXPECT_FALSE(log_.Contains("4f1c2a9e"));
  EXPECT_FALSE(log_.Contains("4242"));
}

TEST_F(UserInfoMeTest, OptionalKeysWhenAbsent) {
  auto p = Params();
  for (const char* key : {"petInvId2", "activeMissionId", "packLevel", "dailyAdCounts", "isSilenced"}) p.erase(key);
  // A previous log-in had missions.
  Me::Missions["1"] = MissionProgress{};
  ASSERT_EQ(LoginReplyHandler::Handle(p), LoginStatus::Success) << log_.Dump();
  EXPECT_EQ(Me::PetInvIdSecondary, 0);
  EXPECT_EQ(Me::ActiveMissionDefId, "-1");
  EXPECT_TRUE(Me::Missions.empty());
  EXPECT_EQ(Me::User()->level, 1);
  EXPECT_EQ(Me::TotalPoints, 0);
  EXPECT_EQ(Me::PointsNeededForNext, 1);
  // "dailyAdMaxes" is read only with "dailyAdCounts".
  EXPECT_TRUE(Me::adsViewedToday.empty());
  EXPECT_TRUE(Me::dailyAdMaxes.empty());
  EXPECT_FALSE(Me::IsSilenced);
  // The secondary pet slot stays none.
  auto pet = std::make_shared<PetInfo>();
  pet->invId = 602;
  Me::User()->AddPet(pet);
  EXPECT_EQ(Me::User()->CurrentPetInfoSecondary(), nullptr);
}

TEST_F(UserInfoMeTest, SilencedByAnyPresentValueButFalse) {
  struct Case {
    nlohmann::json value;
    bool silenced;
  };
  const Case cases[] = {{false, false}, {true, true}, {0, true}, {"false", true}, {nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    auto p = Params();
    p["isSilenced"] = c.value;
    ASSERT_EQ(LoginReplyHandler::Handle(p), LoginStatus::Success);
    EXPECT_EQ(Me::IsSilenced, c.silenced);
  }
}

TEST_F(UserInfoMeTest, AMissingRequiredKeyStopsAtThatKey) {
  Me::PhantomCoins = 0;
  Me::PaintSeeds = 55;
  EXPECT_EQ(LoginReplyHandler::Handle(Without("paintSeeds")), LoginStatus::Error_ClientVersionMismatch);
  EXPECT_TRUE(log_.Contains("\"paintSeeds\"")) << log_.Dump();
  EXPECT_EQ(Me::Gems, 1000);
  EXPECT_EQ(Me::PhantomCoins, 7);
  EXPECT_EQ(Me::PaintSeeds, 55);
  EXPECT_EQ(Me::User(), nullptr);

  // Every required key of the table fails alone.
  for (const auto& key : fixture_["required"]) {
    const std::string name = key.get<std::string>();
    SCOPED_TRACE(name);
    UserInfo::Clear();
    log_.Clear();
    EXPECT_EQ(LoginReplyHandler::Handle(Without(name.c_str())), LoginStatus::Error_ClientVersionMismatch);
    EXPECT_TRUE(log_.Contains("\"" + name + "\"")) << log_.Dump();
  }
}

TEST_F(UserInfoMeTest, WrongTypesFail) {
  struct Case {
    const char* key;
    nlohmann::json value;
  };
  const Case cases[] = {{"dbUserId", true},          {"dbUserId", "120"},       {"dbUserId", 4294967296LL},
                        {"isGuide", 0},              {"gems", 1.5},             {"userName", 5},
                        {"adsAvailability", "7"},    {"missions", "none"},      {"petInvId2", false},
                        {"unredeemedEcoCredits", "lots"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value.dump());
    auto p = Params();
    p[c.key] = c.value;
    UserInfo::Clear();
    EXPECT_EQ(LoginReplyHandler::Handle(p), LoginStatus::Error_ClientVersionMismatch);
  }
  EXPECT_EQ(LoginReplyHandler::Handle(nlohmann::json::array()), LoginStatus::Error_ClientVersionMismatch);
}

TEST_F(UserInfoMeTest, ASecondLoadKeepsTheRecordAndReplacesNameStatusIdAndFits) {
  ASSERT_EQ(LoginReplyHandler::Handle(Params()), LoginStatus::Success);
  auto user = Me::User();
  auto pet = std::make_shared<PetInfo>();
  pet->invId = 601;
  user->AddPet(pet);
  auto oldFits = user->userFitData;
  auto p = Params();
  p["userNameStatus"] = 1;
  p["userId"] = 18;
  p["userName"] = "other";
  p.erase("userFits");
  ASSERT_EQ(LoginReplyHandler::Handle(p), LoginStatus::Success);
  EXPECT_EQ(Me::User(), user);
  EXPECT_EQ(user->userName(), "ann");
  EXPECT_EQ(user->userNameStatus, UserNameStatus::NewRoamling);
  EXPECT_EQ(UserInfo::GetBySfsUserId(18), user);
  EXPECT_EQ(UserInfo::GetBySfsUserId(17), nullptr);
  EXPECT_EQ(user->Pets().size(), 1u);
  EXPECT_NE(user->userFitData, oldFits);
  EXPECT_EQ(user->userFitData->json, "{}");
}

TEST_F(UserInfoMeTest, LoginsThisMonthCountNewWorldDays) {
  ASSERT_EQ(LoginReplyHandler::Handle(Params()), LoginStatus::Success);
  EXPECT_EQ(Me::NumLoginsThisMonth(), 4);
  now_ = DateTime(2027, 3, 5, 8, 0, 0);
  EXPECT_EQ(Me::NumLoginsThisMonth(), 5);
  // First world day of a new month, and the same month of another year.
  now_ = DateTime(2027, 4, 1, 9, 0, 0);
  EXPECT_EQ(Me::NumLoginsThisMonth(), 1);
  EXPECT_EQ(Me::LastLogin, now_);
  now_ = DateTime(2027, 4, 1, 23, 0, 0);
  EXPECT_EQ(Me::NumLoginsThisMonth(), 1);
  EXPECT_EQ(Me::LastLogin, DateTime(2027, 4, 1, 9, 0, 0));
  Me::SetNumLoginsThisMonth(6);
  now_ = DateTime(2028, 4, 2, 9, 0, 0);
  EXPECT_EQ(Me::NumLoginsThisMonth(), 1);
}

TEST_F(UserInfoMeTest, AuthenticatorReply) {
  struct Case {
    const char* reply;
    ParentEmailState state;
    const char* email;
  };
  const Case cases[] = {
      {R"({"pending_email": null, "user": {"email": "p@x.org"}})", ParentEmailState::Activated, "p@x.org"},
      {R"({"pending_email": "q@x.org", "user": {"email": "p@x.org"}})", ParentEmailState::Pending, "q@x.org"},
      {R"({"pending_email": "", "user": {"email": "  "}})", ParentEmailState::None, "  "},
      {R"({"user": {"email": null}})", ParentEmailState::None, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Me::Clear();
    Me::ParseAPILoginData(nlohmann::json::parse(c.reply));
    EXPECT_EQ(Me::parentEmailState, c.state);
    EXPECT_EQ(Me::ParentEmail, c.email ? std::optional<std::string>(c.email) : std::nullopt);
    EXPECT_EQ(Me::IsParentEmailActivated(), c.state == ParentEmailState::Activated);
  }
  // An address kept from before counts.
  Me::ParentEmail = "kept@x.org";
  Me::ParseAPILoginData(nlohmann::json::parse(R"({"two_fa_auth": 1})"));
  EXPECT_EQ(Me::parentEmailState, ParentEmailState::Activated);
  EXPECT_TRUE(Me::HasParentEmail());
  EXPECT_TRUE(Me::Is2FAEnabled);
  Me::ParseAPILoginData(nlohmann::json::parse(R"({"two_fa_auth": true})"));
  EXPECT_FALSE(Me::Is2FAEnabled);
}

TEST_F(UserInfoMeTest, TheRequestSequenceIsSeededWithTheSession) {
  ASSERT_EQ(LoginReplyHandler::Handle(Params()), LoginStatus::Success);
  // 4242 through x ^= x << 13; x ^= x >> 17; x ^= x << 5.
  EXPECT_EQ(Me::xorShifter.Shift(), 1079534331u);
  XorShifter one(1);
  EXPECT_EQ(one.Shift(), 270369u);
  EXPECT_EQ(one.Shift(), 67634689u);
}

}  // namespace
