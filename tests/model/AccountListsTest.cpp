/*
 * Checks the per-account lists kept as static state on Me: missions, outfits, gifts, treasure
 * hunts and watched cutscenes. The tests put defs into the fixture's maps, change the lists
 * through Me's calls, then read back the lists, the messages recorded by net_ or the device
 * settings. As Me is static, the state outlives a test, so the fixture logs in before each one and
 * empties the lists after it. Mission defs must be added before the records built from them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ModelFixture.h"
#include "data/features/BookDefs.h"
#include "data/features/MissionDefs.h"
#include "engine/PlayerPrefs.h"
#include "model/GiftInfo.h"
#include "model/MissionProgress.h"
#include "model/UserInfoMe.h"
#include "support/client/NetHarness.h"

namespace {

using Me = UserInfo::Me;

class AccountListsTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The outfit test counts messages from zero, so whatever was recorded earlier has to go first.
    net_.Sent().clear();
    LogInAs("ann");
    Me::ResetWatchedCutscenes();
  }
  // Me's lists are emptied before the base fixture is torn down; left filled, they would leak into
  // the next test.
  void TearDown() override {
    Me::Clear();
    Me::Missions.clear();
    Me::ResetWatchedCutscenes();
    net_.Sent().clear();
    ModelTest::TearDown();
  }
  // Registers the def under its id with default traits, so that later lookups by id find it. The
  // same pointer is stored and returned.
  std::shared_ptr<MissionDef> AddMission(const std::string& id, std::vector<std::string> tasks) {
    auto mission = std::make_shared<MissionDef>();
    mission->defID = id;
    mission->tasks = std::move(tasks);
    defs_[id] = mission;
    traits_[id] = {};
    return mission;
  }
  TestSupport::NetHarness net_;
};

TEST_F(AccountListsTest, MissionRecordsFromTheDefAndFromJson) {
  AddMission("500", {"501", "502", "503"});
  const MissionProgress made("500");
  ASSERT_NE(made.def, nullptr);
  EXPECT_EQ(made.tasks, (std::map<std::string, int32_t>{{"501", 0}, {"502", 0}, {"503", 0}}));
  EXPECT_FALSE(made.prizeClaimed);
  EXPECT_FALSE(made.Completed());

  // A numeric defId becomes the string "500". The array under 501 counts as 3 and the plain 4 is
  // taken as it is. Task 503 has no key and stays at 0, while 999 is dropped because the def
  // doesn't list it.
  const MissionProgress read = MissionProgress::FromJson(nlohmann::json::parse(R"({"defId":500,"prizeClaimed":true,"501":[1,2,3],"502":4,"999":7})"));
  EXPECT_EQ(read.defId, "500");
  EXPECT_TRUE(read.prizeClaimed);
  EXPECT_EQ(read.tasks, (std::map<std::string, int32_t>{{"501", 3}, {"502", 4}, {"503", 0}}));

  // With no defId the id falls back to "-1" and no def is found, so task 501 is not taken over. An
  // empty task list counts as completed.
  const MissionProgress anonymous = MissionProgress::FromJson(nlohmann::json::parse(R"({"prizeClaimed":false,"501":1})"));
  EXPECT_EQ(anonymous.defId, "-1");
  EXPECT_EQ(anonymous.def, nullptr);
  EXPECT_TRUE(anonymous.tasks.empty());
  EXPECT_TRUE(anonymous.Completed());
}

TEST_F(AccountListsTest, ActiveMissionAndTaskQueries) {
  AddMission("500", {"501"});
  // The first three ids stand for no mission; "777" looks like a real id but has no def.
  for (const char* id : {"0", "-1", "", "777"}) {
    SCOPED_TRACE(id);
    Me::ActiveMissionDefId = id;
    EXPECT_EQ(Me::ActiveMissionDef(), nullptr);
  }
  Me::ActiveMissionDefId = "500";
  EXPECT_EQ(Me::ActiveMissionDef(), defs_["500"]);

  // Reached tasks only make the mission complete, whatever else the def lists.
  MissionProgress record;
  record.defId = "600";
  record.tasks = {{"601", 1}};
  Me::Missions["600"] = record;
  EXPECT_TRUE(Me::IsMissionComplete("600"));
  EXPECT_TRUE(Me::IsMissionTaskComplete("600", "601"));
  EXPECT_FALSE(Me::IsMissionTaskComplete("600", "602"));
  EXPECT_EQ(Me::GetMissionTaskProgress("600", "601"), 1);
  EXPECT_EQ(Me::GetMissionTaskProgress("600", "602"), 0);
  // A mission without a record is not complete, unlike a record with no tasks.
  EXPECT_FALSE(Me::IsMissionComplete("601"));
  EXPECT_FALSE(Me::HasClaimedReward("600"));
  Me::SetMissionRewardClaimed("600");
  // Claiming for a mission that has no record must not create one.
  Me::SetMissionRewardClaimed("999");
  EXPECT_TRUE(Me::HasClaimedReward("600"));
  EXPECT_EQ(Me::Missions.count("999"), 0u);

  // Progress below a target of 1 makes the record with every task of the def at 0.
  Me::SetMissionProgress("500", "501", 0);
  // Asserted first because operator[] on the next line would insert an empty record and hide a
  // missing one.
  ASSERT_EQ(Me::Missions.count("500"), 1u);
  EXPECT_EQ(Me::Missions["500"].tasks, (std::map<std::string, int32_t>{{"501", 0}}));
  EXPECT_FALSE(Me::IsMissionComplete("500"));
}

TEST_F(AccountListsTest, OutfitsAreSentWhenToldTo) {
  Me::AddOutfit({11, 12, 13}, true);
  // With false the outfit is stored but not sent, so three outfits yield one message.
  Me::AddOutfit({21}, false);
  Me::AddOutfit({31, 32}, false);
  ASSERT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(net_.Sent()[0].command, "ioa");
  EXPECT_EQ(net_.Sent()[0].parameters, (std::vector<std::string>{"11%12%13"}));
  EXPECT_TRUE(net_.Sent()[0].toWorldExtension);
  EXPECT_TRUE(net_.Sent()[0].restartKeepAlive);

  // Later outfits move down: {31, 32} goes from index 2 to index 1.
  Me::RemoveOutfit(1, true);
  ASSERT_EQ(net_.Sent().size(), 2u);
  EXPECT_EQ(net_.Sent()[1].command, "ior");
  EXPECT_EQ(net_.Sent()[1].parameters, (std::vector<std::string>{"1"}));
  EXPECT_EQ(Me::OutfitCount(), 2);
  EXPECT_EQ(Me::GetOutfit(1), (std::vector<int32_t>{31, 32}));
  EXPECT_TRUE(Me::GetOutfit(5).empty());
  // An index past the end sends nothing and leaves a log entry instead.
  Me::RemoveOutfit(5, true);
  EXPECT_EQ(net_.Sent().size(), 2u);
  EXPECT_TRUE(log_.Contains("RemoveOutfit: no outfit at index 5")) << log_.Dump();
  Me::Clear();
  EXPECT_EQ(Me::OutfitCount(), 0);
}

TEST_F(AccountListsTest, GiftsWaitingForMembershipAndHunts) {
  for (const auto& [id, pending] : std::vector<std::pair<int32_t, bool>>{{30, true}, {10, false}, {20, true}, {5, false}}) {
    auto gift = GiftInfo::Create(InventoryType::Currency);
    gift->invId = id;
    gift->pendingMembership = pending;
    Me::gifts[id] = gift;
  }
  const auto pending = Me::pendingMembershipGifts();
  std::vector<int32_t> ids;
  for (const auto& [id, gift] : pending) ids.push_back(id);
  // The ids come back in ascending order, although 30 was added before 20.
  EXPECT_EQ(ids, (std::vector<int32_t>{20, 30}));
  // The result is a separate collection; clearing it leaves all four gifts in place.
  Me::pendingMembershipGifts().clear();
  EXPECT_EQ(Me::gifts.size(), 4u);

  EXPECT_TRUE(Me::IsTreasureHuntAvailable("900"));
  // A default DateTime is already enough to make the hunt unavailable.
  Me::SetTreasureHunt("900", DateTime());
  EXPECT_FALSE(Me::IsTreasureHuntAvailable("900"));
  EXPECT_TRUE(Me::IsTreasureHuntAvailable("901"));
  Me::Clear();
  EXPECT_TRUE(Me::IsTreasureHuntAvailable("900"));
  EXPECT_TRUE(Me::gifts.empty());
}

TEST_F(AccountListsTest, WatchedCutscenesLiveInTheDeviceSettings) {
  // The empty entry between the commas is skipped. The value is read because SetUp had reset the
  // watched list.
  Engine::PlayerPrefs::SetString("DialoguesWatched", "7,,8");
  EXPECT_EQ(Me::WatchedCutscenes(), (std::set<std::string>{"7", "8"}));
  Me::ClearWatchedCutscenes();
  Me::MarkCutsceneWatched("41");
  Me::MarkCutsceneWatched("42");
  EXPECT_EQ(Engine::PlayerPrefs::GetString("DialoguesWatched"), "41,42");
  EXPECT_TRUE(Me::HasWatchedCutscene("42"));

  LoreBookDef book;
  book.cutsceneDefIds = {"41", "43"};
  // One unwatched cutscene, here 43, is enough; a book that lists none has nothing unwatched.
  EXPECT_TRUE(Me::LoreBookHasUnwatchedCutscene(book));
  Me::MarkCutsceneWatched("43");
  EXPECT_FALSE(Me::LoreBookHasUnwatchedCutscene(book));
  EXPECT_FALSE(Me::LoreBookHasUnwatchedCutscene(LoreBookDef{}));

  // A log-out keeps them; the next program run reads them back.
  Me::Clear();
  Me::ResetWatchedCutscenes();
  EXPECT_EQ(Me::WatchedCutscenes(), (std::set<std::string>{"41", "42", "43"}));
  Me::ClearWatchedCutscenes();
  // The fallback "absent" tells a key stored as an empty string from a key that is gone.
  EXPECT_EQ(Engine::PlayerPrefs::GetString("DialoguesWatched", "absent"), "");
}

}  // namespace
