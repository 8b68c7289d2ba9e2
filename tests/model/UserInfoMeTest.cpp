/*
 * Feeds a recorded log-in reply to LoginReplyHandler::Handle and checks what it leaves in the
 * static fields of UserInfo::Me, in the local user's record, and in the pack, A/B test and session
 * managers. Tests take a copy of the reply, drop or change a key, and compare the returned status
 * with the state left behind. Further tests set the Me fields by hand and check the answers worked
 * out from them, such as analytics sampling, ad eligibility, saved switches and log-in counts.
 * Because this state is static, it outlives a single log-in, so loops that log in repeatedly often
 * clear it between cases.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ModelFixture.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLocalSaveManager.h"
#include "data/defs/PurchasableDef.h"
#include "engine/PlayerPrefs.h"
#include "model/PetInfo.h"
#include "model/UserFitData.h"
#include "model/UserInfoMe.h"
#include "net/LoginReplyHandler.h"
#include "net/connection/ABTestManager.h"
#include "net/connection/NetworkManager.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "data/features/MissionDefs.h"
#include "model/PackMemberInfo.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "model/BuddyCardData.h"
#include "model/NameBadgeData.h"
#include "util/misc/PersistentDataPathUtil.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Me = UserInfo::Me;

// Read from disk again for each test, so no test sees another's edits. If the file can't be
// opened, the parser gets empty input and throws, which fails the test in SetUp instead of letting
// it run on an empty reply.
nlohmann::json LoginFixture() {
  std::ifstream in(TestSupport::SourcePath("tests/model/fixtures/login_reply.json"));
  return nlohmann::json::parse(in);
}

// Adds three things to the model fixture: a world clock the test can move, the parsed reply and an
// empty PackManager. The clock lambda reads now_ at the time of the call, so assigning now_ in
// mid-test moves time for the code under test without installing the clock again.
class UserInfoMeTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    CoreDateUtils::SetWorldClock([this] { return now_; });
    fixture_ = LoginFixture();
    PackManager::Clear();
    // Has to be in the chart before the log-in, since the reply's tests are matched against it
    // while the reply is handled.
    abTests_["9001"] = AddDef("9001", {});
  }
  void TearDown() override {
    PackManager::Clear();
    // The installed clock holds this fixture's this pointer. It has to go before the object is
    // destroyed, or a later clock read would use a dead fixture.
    CoreDateUtils::SetWorldClock({});
    ModelTest::TearDown();
  }
  // Returns a copy, so callers may erase or overwrite keys and still start from the full reply at
  // the next call. The const operator[] of the json library requires that "params" exists.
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
  // The mission's tasks are read by the def's task list.
  auto mission = std::make_shared<MissionDef>();
  // The def must be registered before Handle runs. The progress checked below has one entry for
  // each of these three tasks, with 3103 at 0.
  mission->defID = "3001";
  mission->tasks = {"3101", "3102", "3103"};
  defs_["3001"] = mission;
  traits_["3001"] = {};
  ASSERT_EQ(LoginReplyHandler::Handle(Params()), LoginStatus::Success) << log_.Dump();
  // The assertion after this stops the test on a null user, because the lines below dereference
  // it.
  auto user = Me::User();
  ASSERT_TRUE(user);
  // Both look-ups must give the very same record that Me holds, not an equal copy: the log-in
  // registers one object under its name and under server id 17.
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
  EXPECT_EQ(Me::Missions["3001"].tasks, (std::map<std::string, int32_t>{{"3101", 2}, {"3102", 3}, {"3103", 0}}));
  EXPECT_EQ(Me::AccountCreatedTs, 1700000000);
  EXPECT_EQ(user->unlockedBadges, (std::set<std::string>{"11", "12"}));
  // The short fit text is skipped; the good one is kept.
  const auto fit = user->userFitData->GetUserFit("1001", "7", true);
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->ToString("7"), "7|1|5|1|2|3|4|5|6");
  EXPECT_FALSE(user->userFitData->GetUserFit("1001", "8", true));
  EXPECT_EQ(Me::MaxPotions, 100);
  EXPECT_EQ(Me::Shard, -1);
  EXPECT_EQ(NetworkManager::SessionID(), 4242);
  // Interactions 10: bits 1 and 3.
  EXPECT_TRUE(Me::CanTrade);
  EXPECT_EQ(Me::ChatSettingCurrent, AccountChatType::Bubble);
  // Of the tests 9001 and 9002 only 9001 is in the A/B test chart.
  ASSERT_EQ(ABTestManager::AvailableABTests().size(), 1u);
  EXPECT_EQ(ABTestManager::AvailableABTests()[0]->defID, "9001");
  const auto badge = user->GetNameBadgeData();
  // Comparing the whole parameter array pins the order of the nine fields as well as their values.
  // That order is the one the reply's comma-separated text uses.
  EXPECT_EQ(badge->getParamArray(),
            (std::vector<std::string>{"1", "78713", "1", "4", "78531", "0", "3", "14", "2"}));
  EXPECT_EQ(user->GetBuddyCardData()->getParamArray(), (std::vector<std::string>{"31", "32", "-1", "34", "35"}));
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
  // These keys may be missing without failing the log-in. Each has a fallback that is checked
  // below: 0 for the pet id, "-1" for the mission, level 1, empty ad maps and not silenced.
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
  // 602 is the id the full reply gives for the secondary pet. With the key gone the stored id is
  // 0, so owning pet 602 must not fill the slot; a leftover id from an earlier log-in would fill
  // it.
  EXPECT_EQ(Me::User()->CurrentPetInfoSecondary(), nullptr);
}

// The flag is not converted to a bool by value: once the key is present, JSON false alone means
// not silenced. So 0, the text "false" and null all silence the user, while a missing key does
// not, as the test above shows.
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

// Values are stored as they are read, so a reply that fails half-way leaves the earlier fields
// changed. Here PhantomCoins goes from 0 to the reply's 7, PaintSeeds keeps its 55 because its key
// is the missing one, and no local user is set.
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
    // The list of required keys lives in the fixture file beside the reply, so a key that becomes
    // required has to be added there to be covered here.
    const std::string name = key.get<std::string>();
    SCOPED_TRACE(name);
    UserInfo::Clear();
    // Without this, a key name logged in an earlier round could satisfy the check for this one.
    log_.Clear();
    EXPECT_EQ(LoginReplyHandler::Handle(Without(name.c_str())), LoginStatus::Error_ClientVersionMismatch);
    // The quotes are part of the search text, so a key that is the beginning of a longer key is
    // not matched by the longer one's message.
    EXPECT_TRUE(log_.Contains("\"" + name + "\"")) << log_.Dump();
  }
}

// The reader must check the JSON kind itself. The library's own conversion to int would take true
// as 1 and cut 1.5 down to 1. 4294967296 is 2 to the power 32, which would become 0 if cut to 32
// bits. An optional key is no exception: petInvId2 may be absent, but when present with a bool it
// fails the log-in.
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
  // The parameters must be an object; an empty array is refused with a status, not an exception.
  EXPECT_EQ(LoginReplyHandler::Handle(nlohmann::json::array()), LoginStatus::Error_ClientVersionMismatch);
}

// A second log-in without a Clear reuses the existing record, so pointers to it held elsewhere
// stay good. Its pets and its name "ann" survive although the reply says "other", while status,
// server id and fits come from the new reply.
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
  // Fits are replaced even when the reply brings none: the record gets a new, empty fit object
  // instead of keeping the one from the first log-in.
  p.erase("userFits");
  ASSERT_EQ(LoginReplyHandler::Handle(p), LoginStatus::Success);
  EXPECT_EQ(Me::User(), user);
  EXPECT_EQ(user->userName(), "ann");
  EXPECT_EQ(user->userNameStatus, UserNameStatus::NewRoamling);
  EXPECT_EQ(UserInfo::GetBySfsUserId(18), user);
  // Taking id 18 must also drop the entry under 17, or messages for a later user with that id
  // would reach this record.
  EXPECT_EQ(UserInfo::GetBySfsUserId(17), nullptr);
  EXPECT_EQ(user->Pets().size(), 1u);
  EXPECT_NE(user->userFitData, oldFits);
  EXPECT_EQ(user->userFitData->GetUserFitsForAvatar("1001"), nullptr);
}

TEST_F(UserInfoMeTest, ThePackKeysMakeTheMemberRecordAndAssignThePack) {
  ASSERT_EQ(LoginReplyHandler::Handle(Params()), LoginStatus::Success) << log_.Dump();
  const auto user = Me::User();
  ASSERT_TRUE(user->packMemberInfo());
  const PackMemberInfo& member = *user->packMemberInfo();
  EXPECT_EQ(member.userName, "ann");
  EXPECT_EQ(member.userNameStatus, UserNameStatus::Moderated);
  EXPECT_EQ(member.uuid, "4f1c2a9e-0000-4000-8000-00000000a11c");
  // The member record holds the database id as text, while Me::DbUserId holds the same 120 as a
  // number.
  EXPECT_EQ(member.dbUserId, "120");
  EXPECT_EQ(member.role, 2);
  EXPECT_EQ(member.level, 0);
  EXPECT_TRUE(member.online);
  EXPECT_EQ(user->PackId, 77);
  ASSERT_TRUE(PackManager::MyPack());
  // MyPack and the look-up by id must share one object, so that a change made through either is
  // seen through both.
  EXPECT_EQ(PackManager::GetPack(77), PackManager::MyPack());
  const PackInfo& pack = *PackManager::MyPack();
  EXPECT_EQ(pack.ownerUserName, "bea");
  EXPECT_EQ(pack.name, "29100|29200");
  EXPECT_EQ(pack.memberCount, 12);
  // A value of about 1.7 trillion does not fit in 32 bits, so the field has to stay 64 bits wide.
  EXPECT_EQ(pack.createdTs, 1700000000123);
  EXPECT_EQ(pack.crest.iconDefId, "501");
  EXPECT_EQ(pack.crest.shapePatternColor2DefId, "509");
  ASSERT_TRUE(user->CurrentPackCrestInfo);
  EXPECT_EQ(*user->CurrentPackCrestInfo, pack.crest);
  EXPECT_TRUE(user->IsInPack());
  // Leaving the pack record clears the crest.
  user->SetPackMemberInfo(nullptr);
  EXPECT_FALSE(user->CurrentPackCrestInfo);

  // Once "packId" is there every pack key is required.
  for (const char* key : {"packRole", "packLocked", "packOwnerUsername", "announcement", "createdTs",
                          "crestShapePatternColor2DefId"}) {
    SCOPED_TRACE(key);
    UserInfo::Clear();
    EXPECT_EQ(LoginReplyHandler::Handle(Without(key)), LoginStatus::Error_ClientVersionMismatch);
  }
  UserInfo::Clear();
  // The first log-in left pack 77 behind. It is cleared separately so that a null MyPack below
  // speaks for the reply without "packId" and not for older state.
  PackManager::Clear();
  ASSERT_EQ(LoginReplyHandler::Handle(Without("packId")), LoginStatus::Success);
  EXPECT_EQ(PackManager::MyPack(), nullptr);
  EXPECT_FALSE(Me::User()->IsInPack());
}

TEST_F(UserInfoMeTest, UnreadableLookTextsAreLoggedAndTheLogInGoesOn) {
  // The record is new each time: the look that did not read is the default one.
  struct Case {
    const char* key;
    nlohmann::json value;
    const char* bar;
    bool cardCustomized;
  };
  // The first text has three fields where the full one has nine, the second has a letter where a
  // number belongs, and the card has four fields instead of five. A bad name bar falls back to
  // 78530 and leaves the card as sent; a bad card leaves the bar 78531 as sent and the card not
  // customized.
  const Case cases[] = {{"nameBarSettings", "1,78713,1", "78530", true},
                        {"nameBarSettings", "x,78713,1,4,78530,0,2,,1", "78530", true},
                        {"buddyCardSettings", "1,2,3,4", "78531", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value.dump());
    // A reused record could still carry the look of the previous case, which would hide whether
    // the default was applied.
    UserInfo::Clear();
    log_.Clear();
    auto p = Params();
    p[c.key] = c.value;
    ASSERT_EQ(LoginReplyHandler::Handle(p), LoginStatus::Success);
    EXPECT_TRUE(log_.Contains(c.key)) << log_.Dump();
    EXPECT_EQ(Me::User()->GetNameBadgeData()->slotBar.value, c.bar);
    EXPECT_EQ(Me::User()->GetBuddyCardData()->IsCustomized(), c.cardCustomized);
  }
  // A look that is no text fails the log-in like any other wrong type.
  auto p = Params();
  p["nameBarSettings"] = 5;
  UserInfo::Clear();
  EXPECT_EQ(LoginReplyHandler::Handle(p), LoginStatus::Error_ClientVersionMismatch);
}

TEST_F(UserInfoMeTest, AnalyticsSampling) {
  // The hooks are one shared object, returned by reference. The lambdas set below capture locals
  // of this test, so the saved copy has to be put back before those locals go out of scope.
  AnalyticsSamplingHooks& hooks = Me::AnalyticsSampling();
  const AnalyticsSamplingHooks saved = hooks;
  std::optional<size_t> accounts = 2;
  bool serverReady = true;
  hooks.savedAccountCount = [&] { return accounts; };
  hooks.serverManagerReady = [&] { return serverReady; };
  hooks.globalSettingsLoaded = [] { return true; };
  struct Case {
    int32_t divisor;
    int32_t dbUserId;
    bool sampled;
  };
  // The account is sampled when its id divides evenly: 120 by 10 leaves 0, 125 leaves 5. Two pairs
  // need care because plain % is undefined for them in C++: INT32_MIN with -1, whose quotient
  // overflows, and a divisor of 0. The first is expected to count as divisible; with divisor 0, id
  // 0 is sampled and id 7 is not.
  const Case cases[] = {{10, 120, true}, {10, 125, false}, {-1, INT32_MIN, true}, {0, 0, true},
                        {0, 7, false},   {-7, 21, true},   {1, -5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.divisor) + " " + std::to_string(c.dbUserId));
    // The decision is kept once made, so each case has to forget the last one before it sets its
    // own divisor and id.
    Me::Clear();
    globals_["19991"] = c.divisor;
    Me::DbUserId = c.dbUserId;
    EXPECT_EQ(Me::ShouldReportAnalytics(), c.sampled);
  }
  // Decided once until Clear, whatever the setting does.
  Me::Clear();
  globals_["19991"] = 10;
  Me::DbUserId = 120;
  EXPECT_TRUE(Me::ShouldReportAnalytics());
  // 120 divided by 7 leaves 1, so a fresh decision would be false here. The true below can come
  // from nothing but the kept one.
  globals_["19991"] = 7;
  EXPECT_TRUE(Me::ShouldReportAnalytics());
  // No saved accounts: always; no usable server manager: never.
  Me::Clear();
  accounts = 0;
  serverReady = false;
  EXPECT_TRUE(Me::ShouldReportAnalytics());
  // There is no Clear between the two calls. The answer given for zero accounts is therefore not
  // kept, or the second call would still say true.
  accounts.reset();
  EXPECT_FALSE(Me::ShouldReportAnalytics());
  hooks = saved;
}

TEST_F(UserInfoMeTest, IncentivisedAdsFollowTheCutOffDate) {
  Me::AccountCreatedTs = 1700000000;  // 2023-11-14 22:13:20 UTC
  struct Case {
    const char* setting;
    bool eligible;
  };
  // Accounts created before the cut-off are eligible. The creation time is 22:13:20, so a cut-off
  // at 10:00 PM the same day is too early by 13 minutes 20 seconds, and 11:00 PM is late enough. A
  // setting that can't be read as a date, the empty one included, sets no limit.
  const Case cases[] = {{"12/1/2023", true},          {"11/14/2023 10:00:00 PM", false}, {"11/14/2023 11:00 PM", true},
                        {"1/1/2020", false},          {"not a date", true},             {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    globalStrings_["92638"] = c.setting;
    EXPECT_EQ(Me::IsIncentivisedAdsEligible(), c.eligible);
  }
}

TEST_F(UserInfoMeTest, AccountSwitchesAndSaves) {
  TestRuntime runtime;
  TempDir storage;
  PersistentDataPathUtil::SetStorageRoot(storage.path());
  // Dropped after the root has moved, so that the next instance works in the temporary directory
  // and not with values held from before.
  CoreLocalSaveManager::ResetInstance();
  auto me = LogInAs("ann");
  me->accountType = AccountType::PremiumMember;
  Me::DbUserId = 120;
  // The beta bit of "87168" opens the free camera; without it the save is not read.
  me->SetUserVarLocal("87168", 0);
  Me::SetFreeCamEnabled(true);
  // The database id leads the key, which is how users on one device keep separate saves. The write
  // goes through even while the beta bit is off; the reading side is what the bit holds back.
  EXPECT_TRUE(Engine::PlayerPrefs::HasKey("120freeCamEnabled"));
  EXPECT_FALSE(Me::FreeCamEnabled());
  me->SetUserVarLocal("87168", 1);
  EXPECT_TRUE(Me::FreeCamEnabled());
  me->SetUserVarLocal("87168", 0);
  // An internal account gets the beta camera with the bit at 0, and the value saved earlier then
  // shows again.
  me->accountType = AccountType::Internal;
  EXPECT_TRUE(Me::BetaFreeCamEnabled());
  EXPECT_TRUE(Me::FreeCamEnabled());
  EXPECT_FALSE(Me::EnableNewPackRunControls());
  Me::SetEnableNewPackRunControls(true);
  EXPECT_TRUE(Me::EnableNewPackRunControls());
  // The saves are per user.
  Me::DbUserId = 121;
  EXPECT_FALSE(Me::EnableNewPackRunControls());

  // A daily gift is redeemed by its def's user-variable bit.
  PurchasableDef gift;
  gift.userVarRef = "70001";
  // The bit number is masked to 0..31 before the shift: 33 & 31 is 1, and the stored 2 has bit 1
  // set, so the gift counts as redeemed. Bit 2 would need a 4 in the value. A def without a
  // variable reference is never redeemed.
  gift.userVarBit = 33;
  me->SetUserVarLocal("70001", 2);
  EXPECT_TRUE(Me::HasRedeemedDailyGift(gift));
  gift.userVarBit = 2;
  EXPECT_FALSE(Me::HasRedeemedDailyGift(gift));
  gift.userVarRef.reset();
  EXPECT_FALSE(Me::HasRedeemedDailyGift(gift));

  Me::DbUserId = 0;
  // Dropped while the temporary directory still exists, and before the root is cleared, so that no
  // instance bound to that directory outlives the test.
  CoreLocalSaveManager::ResetInstance();
  PersistentDataPathUtil::SetStorageRoot({});
}

TEST_F(UserInfoMeTest, LanguageIds) {
  struct Case {
    Engine::SystemLanguage language;
    LanguageId id;
  };
  // A system language without an id of its own, like Italian, maps to English. The reverse
  // mappings below do the same for id values they don't know, such as 5 and 9.
  const Case cases[] = {{Engine::SystemLanguage::French, LanguageId::French},
                        {Engine::SystemLanguage::German, LanguageId::German},
                        {Engine::SystemLanguage::Portuguese, LanguageId::Portuguese},
                        {Engine::SystemLanguage::Russian, LanguageId::Russian},
                        {Engine::SystemLanguage::Spanish, LanguageId::Spanish},
                        {Engine::SystemLanguage::Italian, LanguageId::English},
                        {Engine::SystemLanguage::English, LanguageId::English}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    EXPECT_EQ(LanguageIDUtil::SystemLanguageToLanguageId(c.language), c.id);
  }
  EXPECT_EQ(LanguageIDUtil::LanguageIdToSystemLanguage(static_cast<LanguageId>(5)), Engine::SystemLanguage::English);
  EXPECT_EQ(LanguageIDUtil::LanguageIdToSystemLanguage(LanguageId::German), Engine::SystemLanguage::German);
  EXPECT_EQ(LanguageIDUtil::GetZendDeskLanguageTicketFieldString(static_cast<LanguageId>(5)), "lang_en");
  // The ticket text for German is "lang_gr", not the ISO-style "lang_de", so it can't be built
  // from a language code.
  EXPECT_EQ(LanguageIDUtil::GetZendDeskLanguageTicketFieldString(LanguageId::German), "lang_gr");
  texts_["39857"] = "Russian";
  texts_["27435"] = "English";
  EXPECT_EQ(LanguageIDUtil::GetLanguageString(LanguageId::Russian), "Russian");
  EXPECT_EQ(LanguageIDUtil::GetLanguageString(static_cast<LanguageId>(9)), "English");
  // The account language follows the client's language setting.
  TestRuntime runtime;
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::French);
  EXPECT_EQ(Me::AccountLanguageId(), LanguageId::French);
  // This also leaves the shared language setting at English when the test ends.
  CoreGlobalSettingsManager::SetLanguage(Engine::SystemLanguage::English);
  EXPECT_EQ(Me::AccountLanguageId(), LanguageId::English);
}

// The count goes up when the world day differs from the one in LastLogin, and the getter itself
// does the update. 4 on 4 March becomes 5 on 5 March; 1 April starts again at 1. A second call on
// the same day changes neither the count nor LastLogin, which stays at 9:00.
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
  // Same month number, one year later. If the month alone were compared, the 6 set above would
  // become 7 instead of 1.
  now_ = DateTime(2028, 4, 2, 9, 0, 0);
  EXPECT_EQ(Me::NumLoginsThisMonth(), 1);
}

TEST_F(UserInfoMeTest, AuthenticatorReply) {
  struct Case {
    const char* reply;
    ParentEmailState state;
    const char* email;
  };
  // A pending address that is not empty wins over the user's own. With none pending, the user's
  // address counts as activated unless it is blank, yet a blank text is still stored as it came,
  // while null leaves no address.
  const Case cases[] = {
      {R"({"pending_email": null, "user": {"email": "p@x.org"}})", ParentEmailState::Activated, "p@x.org"},
      {R"({"pending_email": "q@x.org", "user": {"email": "p@x.org"}})", ParentEmailState::Pending, "q@x.org"},
      {R"({"pending_email": "", "user": {"email": "  "}})", ParentEmailState::None, "  "},
      {R"({"user": {"email": null}})", ParentEmailState::None, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Needed because an address left from the previous case would take part in the next one, as
    // the check after the loop shows.
    Me::Clear();
    Me::ParseAPILoginData(nlohmann::json::parse(c.reply));
    EXPECT_EQ(Me::parentEmailState, c.state);
    // A null pointer in the table means no address; making a std::string from it would be
    // undefined.
    EXPECT_EQ(Me::ParentEmail, c.email ? std::optional<std::string>(c.email) : std::nullopt);
    EXPECT_EQ(Me::IsParentEmailActivated(), c.state == ParentEmailState::Activated);
  }
  // An address kept from before counts.
  Me::ParentEmail = "kept@x.org";
  Me::ParseAPILoginData(nlohmann::json::parse(R"({"two_fa_auth": 1})"));
  EXPECT_EQ(Me::parentEmailState, ParentEmailState::Activated);
  EXPECT_TRUE(Me::HasParentEmail());
  EXPECT_TRUE(Me::Is2FAEnabled);
  // The flag was on from the line above. The number 1 switches it on, and a JSON true switches it
  // off again.
  Me::ParseAPILoginData(nlohmann::json::parse(R"({"two_fa_auth": true})"));
  EXPECT_FALSE(Me::Is2FAEnabled);
}

TEST_F(UserInfoMeTest, TheRequestSequenceIsSeededWithTheSession) {
  ASSERT_EQ(LoginReplyHandler::Handle(Params()), LoginStatus::Success);
  // 4242 through x ^= x << 13; x ^= x >> 17; x ^= x << 5.
  EXPECT_EQ(Me::xorShifter.Shift(), 1079534331u);
  XorShifter one(1);
  // From 1, the shift by 13 gives 8193, the shift by 17 changes nothing, and the shift by 5 gives
  // 8193 ^ 262176 = 270369.
  EXPECT_EQ(one.Shift(), 270369u);
  EXPECT_EQ(one.Shift(), 67634689u);
}

}  // namespace
