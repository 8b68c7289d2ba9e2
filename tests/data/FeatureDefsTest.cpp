// Missions, journals and books, the word game, mini-games and mazes, characters and their lines
// on the sample charts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CatalogueSession.h"
#include "data/charts/CutsceneChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LoreBookChartData.h"
#include "data/charts/MazeChartData.h"
#include "data/charts/MazeCollectionChartData.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/charts/MissionsChartData.h"
#include "data/charts/MovieChartData.h"
#include "data/charts/NPCChartData.h"
#include "data/charts/QuilloryStoryChartData.h"
#include "data/charts/QuilloryWordOptionChartData.h"
#include "data/charts/VelmoraJournalChartData.h"
#include "model/UserInfoMe.h"
#include "ui/framework/GameUIManager.h"

namespace {

// Builds the progress a player would have on one mission; tasks maps a task id to the count
// reached so far. The tests store the record in UserInfo::Me::Missions under the same id they pass
// as defId, so keep the two equal.
MissionProgress MissionRecord(const std::string& defId, bool claimed, std::map<std::string, int32_t> tasks) {
  MissionProgress record;
  record.defId = defId;
  record.prizeClaimed = claimed;
  record.tasks = std::move(tasks);
  return record;
}

// The missions, the active mission id and the statue flag are static and outlive a test, so they
// are reset on both sides of the session.
class FeatureDefsTest : public charttest::CatalogueSession {
 protected:
  void SetUp() override {
    ResetWorld();
    charttest::CatalogueSession::SetUp();
    SetNow(DateTime(2024, 6, 15, 12, 0, 0));
  }
  void TearDown() override {
    charttest::CatalogueSession::TearDown();
    ResetWorld();
  }
  // "-1" is the state with no active mission; no def tested here matches it.
  static void ResetWorld() {
    UserInfo::Me::Missions.clear();
    UserInfo::Me::ActiveMissionDefId = "-1";
    GameUIManager::SelchaStatueRestored = false;
  }
};

// The steps build on one another: the record of 40101 that is completed here later satisfies the
// requirement of 40106.
TEST_F(FeatureDefsTest, MissionTasksProgressAndCompletion) {
  const auto four = MissionsChartData::GetDefWithDefID("40101");
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->tasks, (std::vector<std::string>{"40201", "40202", "40203", "40204"}));
  EXPECT_EQ(MissionsChartData::GetDefWithDefID("40103")->tasks, (std::vector<std::string>{"40201", "40202"}));
  EXPECT_FLOAT_EQ(four->GetNormalizedProgess(), 0.0f);
  EXPECT_FALSE(four->IsCompleted()) << "no progress record";

  // 40202 needs 3; a task without a def needs 1.
  UserInfo::Me::Missions["40101"] = MissionRecord("40101", false, {{"40201", 1}, {"40202", 2}});
  // Only finished tasks count: 40201 is done and 40202 stands at 2 of 3, so the result is 1 of 4,
  // or 0.25. Counting the partial task would give about 0.42.
  EXPECT_FLOAT_EQ(four->GetNormalizedProgess(), 0.25f);
  EXPECT_TRUE(four->IsTaskComplete("40201"));
  EXPECT_FALSE(four->IsTaskComplete("40202"));
  EXPECT_FALSE(four->IsCompleted());
  // Completion goes by the entries of the record, not by the mission's own task list: 40203 and
  // 40204 are absent, and 40299 is not one of its tasks, yet the mission is completed. Only tasks
  // is replaced, so prizeClaimed is still false for the next check.
  UserInfo::Me::Missions["40101"].tasks = {{"40201", 1}, {"40202", 3}, {"40299", 1}};
  EXPECT_TRUE(four->IsCompleted()) << "every entry of the record reaches its target";
  EXPECT_FALSE(four->HasClaimedMissionReward());
  UserInfo::Me::Missions["40101"].prizeClaimed = true;
  EXPECT_TRUE(four->HasClaimedMissionReward());

  // With no tasks the progress is 0 instead of a division by zero.
  const auto noTasks = MissionsChartData::GetDefWithDefID("40106");
  EXPECT_TRUE(noTasks->tasks.empty());
  EXPECT_FLOAT_EQ(noTasks->GetNormalizedProgess(), 0.0f);
  // Requires 40101 (complete now) and 40998 (no def, left out), and level 10.
  EXPECT_EQ(Ids(noTasks->GetRequiredMissionsList()), (std::vector<std::string>{"40101"}));
  // The required mission without a def is dropped from the list, so it cannot hold the player
  // back. Only 40101 counts, and it was completed above.
  EXPECT_TRUE(noTasks->HasCompletedRequiredMissions());
  EXPECT_TRUE(noTasks->IsLocked()) << "no local player: level 0";
  // Level 10 is exactly the level required, so the comparison includes the limit. Both conditions,
  // the earlier mission and the level, have to hold before the lock opens.
  SetPlayer(false, 10);
  EXPECT_FALSE(noTasks->IsLocked());

  EXPECT_FALSE(four->IsActiveMission());
  UserInfo::Me::ActiveMissionDefId = "40101";
  EXPECT_TRUE(four->IsActiveMission());
  EXPECT_EQ(four->GetLocalizedName(), "New!");
}

TEST_F(FeatureDefsTest, MissionAvailabilityAndLists) {
  struct Case {
    const char* id;
    bool available;
  };
  // Availability alone does not put a mission on the list: 40104 is available here but is missing
  // from the list below, as it is a hidden achievement. 40103 names a calendar that has no def and
  // is still available.
  const Case cases[] = {{"40101", true}, {"40102", false}, {"40103", true}, {"40104", true}, {"40105", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(MissionsChartData::GetDefWithDefID(c.id)->IsAvailable(), c.available);
  }
  // The calendar look-up shows errors: the chart logs a known miss from the second one on.
  EXPECT_TRUE(MissionsChartData::GetDefWithDefID("40103")->IsAvailable());
  // Two look-ups have been made by now, one in the loop and one just above, and only the second is
  // logged. Another look-up of 40103 before this line could change the count.
  EXPECT_EQ(Logged("Unable to find DefID: 40999 on CalendarChart"), 1u);
  // Sorted by sort id; the disabled, the closed and the hidden achievement are left out.
  EXPECT_EQ(Ids(MissionsChartData::GetAvailableMissionList()),
            (std::vector<std::string>{"40103", "40101", "40106", "40107", "40108", "40109"}));
  EXPECT_TRUE(MissionsChartData::GetHiddenAchievementList().empty());
  EXPECT_FALSE(MissionsChartData::EnabledHiddenAchievements());
  // A hidden achievement shows up once the player has progress on it. The list and the flag are
  // asked before and after the change, so neither may keep an earlier answer.
  UserInfo::Me::Missions["40104"] = MissionRecord("40104", false, {{"40201", 1}});
  EXPECT_EQ(Ids(MissionsChartData::GetHiddenAchievementList()), (std::vector<std::string>{"40104"}));
  EXPECT_TRUE(MissionsChartData::EnabledHiddenAchievements());
}

TEST_F(FeatureDefsTest, JournalPagesByDatesWorldStatesAndCalendar) {
  struct Case {
    const char* id;
    DateTime now;
    bool available;
  };
  // The last day counts in full: 40301 is open at 23:59:59 on 31 January and closed at 00:00 on 1
  // February.
  const Case cases[] = {
      {"40301", DateTime(2023, 12, 31, 23, 59, 59), false}, {"40301", DateTime(2024, 1, 1, 0, 0, 0), true},
      {"40301", DateTime(2024, 1, 31, 23, 59, 59), true},   {"40301", DateTime(2024, 2, 1, 0, 0, 0), false},
      {"40304", DateTime(2024, 6, 1, 0, 0, 0), false},  // no remove date: never in range
      {"74587", DateTime(2024, 6, 1, 0, 0, 0), false},  // the statue is not restored
      // "90993" has no dates of its own and follows calendar "90973" (March 2024).
      {"90993", DateTime(2024, 3, 10, 0, 0, 0), true},      {"90993", DateTime(2024, 4, 1, 0, 0, 0), false},
  };
  for (const Case& c : cases) {
    // The trace adds the ticks because several rows share one id.
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.now.Ticks()));
    SetNow(c.now);
    EXPECT_EQ(VelmoraJournalChartData::GetDefWithDefID(c.id)->IsAvailable(), c.available);
  }
  // The clock still stands at the last row, 1 April 2024. The restored statue is what opens this
  // page.
  GameUIManager::SelchaStatueRestored = true;
  EXPECT_TRUE(VelmoraJournalChartData::GetDefWithDefID("74587")->IsAvailable());

  const auto january = VelmoraJournalChartData::GetDefWithDefID("40301");
  // DateRemove returns ticks, already moved on to the midnight after the named day: 31 January
  // gives 1 February at 00:00. Compare with "before", not "up to and including", or the page stays
  // open one tick too long.
  EXPECT_EQ(january->DateRemove(), DateTime(2024, 2, 1, 0, 0, 0).Ticks()) << "the named day is included";
  EXPECT_TRUE(january->validOperatingSystem) << "an empty OS cell";
  EXPECT_FALSE(january->HasVideo());
  EXPECT_EQ(january->memberStatus, EMemberStatus::EVERYONE);
  const auto phones = VelmoraJournalChartData::GetDefWithDefID("40302");
  EXPECT_TRUE(phones->validOperatingSystem);
  EXPECT_TRUE(phones->HasVideo());
  EXPECT_FALSE(VelmoraJournalChartData::GetDefWithDefID("40303")->validOperatingSystem);
  EXPECT_TRUE(VelmoraJournalChartData::GetDefWithDefID("40303")->HasHighlight());
  // The empty middle part is kept, so the later parts do not shift to another position.
  EXPECT_EQ(VelmoraJournalDef::SplitStringToStrings("a,,b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(FeatureDefsTest, LoreBooksCutscenesAndMovies) {
  const auto book = LoreBookChartData::GetDefWithDefID("40401");
  ASSERT_NE(book, nullptr);
  // The scenes stay parallel to the ids of the book: an id without a def leaves a null in its
  // place, so callers must check each entry. The list is built once and handed out by reference,
  // which the address check below relies on.
  const auto& scenes = book->Cutscenes();
  ASSERT_EQ(scenes.size(), 2u);
  ASSERT_NE(scenes[0], nullptr);
  EXPECT_EQ(scenes[0]->defID, "40501");
  EXPECT_EQ(scenes[1], nullptr) << "40599 has no def and keeps its place";
  EXPECT_EQ(&book->Cutscenes(), &scenes);
  EXPECT_TRUE(book->IsAvailable());
  EXPECT_TRUE(scenes[0]->IsAvailable());
  EXPECT_EQ(book->LocalizedTitle(), "New!");
  EXPECT_EQ(book->theme, LoreBookDef::LoreBookTheme::Cavrel);
  EXPECT_FLOAT_EQ(book->PrimaryColor().r, 1.0f);
  // White has all channels at 1, so checking blue alone is enough to rule out black here. The
  // tertiary colour is checked on red as well, because green at 1 would also fit the white
  // default.
  EXPECT_FLOAT_EQ(book->SecondaryColor().b, 1.0f) << "an empty text is white";
  EXPECT_FLOAT_EQ(book->TertiaryColor().g, 1.0f);
  EXPECT_FLOAT_EQ(book->TertiaryColor().r, 0.0f);
  // Books and movies treat missing dates in opposite ways: a book without a calendar is never
  // available, while movie 42302 below, without dates, is open even in 1990.
  EXPECT_FALSE(LoreBookChartData::GetDefWithDefID("40402")->IsAvailable()) << "no calendar: never";

  struct Case {
    const char* id;
    DateTime now;
    bool available;
  };
  // For 42303 the last day is included: it is open at 23:00 on 30 June and closed at 00:00 on 1
  // July.
  const Case cases[] = {
      {"42301", DateTime(2024, 6, 15, 0, 0, 0), false},  // iOS only, the device is Android
      {"42304", DateTime(2024, 6, 15, 0, 0, 0), true},   // Android only
      {"42302", DateTime(1990, 1, 1, 0, 0, 0), true},    // no dates at all
      {"42303", DateTime(2024, 5, 31, 23, 0, 0), false}, {"42303", DateTime(2024, 6, 30, 23, 0, 0), true},
      {"42303", DateTime(2024, 7, 1, 0, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetNow(c.now);
    EXPECT_EQ(MovieChartData::GetDefWithDefID(c.id)->IsAvailable(), c.available);
  }
}

// Each message is counted right after the def that causes it is loaded, and the counts are exact,
// so a check that ran again on a later look-up would fail here.
TEST_F(FeatureDefsTest, WordGameLoadChecksLog) {
  // Loading each def runs its checks once.
  ASSERT_NE(QuilloryStoryChartData::GetDefWithDefID("40601"), nullptr);
  EXPECT_EQ(Logged("Error Loading Story_Three_Blanks English variant slot count does not match length of associated lists"), 1u);
  for (const char* language : {"Spanish", "French", "German", "Portuguese"})
    EXPECT_EQ(Logged(std::string("Error Loading Story_Three_Blanks ") + language + " variant slot count"), 1u) << language;
  // Lists of different lengths cannot be compared slot by slot, so this check comes first and ends
  // the others.
  QuilloryStoryChartData::GetDefWithDefID("40602");
  EXPECT_EQ(Logged("Error Loading Story_Short_Tags!!! category, tag, id, and instruction lists must all be the same length!!!"), 1u);
  EXPECT_EQ(Logged("Error Loading Story_Short_Tags English"), 0u) << "the other checks are skipped";
  QuilloryStoryChartData::GetDefWithDefID("40603");
  // Two slots may share an id only if they also share a category, since the same id stands for the
  // same word.
  EXPECT_EQ(Logged("Error Loading Story_Shared_Id!!! Slot 0 and Slot 1 have the same ID but not the same Category!!!"), 1u);
  const auto good = QuilloryStoryChartData::GetDefWithDefID("40604");
  EXPECT_EQ(Logged("Error Loading Story_Good"), 0u);
  EXPECT_EQ(good->slotIDs, (std::vector<std::string>{"1"}));

  // Duplicate tags are reported by their positions, here 0 and 2, so they need not be neighbours.
  // The tag and localization counts agree in this def, so the length check stays silent.
  QuilloryWordOptionChartData::GetDefWithDefID("40701");
  EXPECT_EQ(Logged("Error Loading Words_Same_Tags Tag 0 and Tag 2 are identical"), 1u);
  EXPECT_EQ(Logged("Error Loading Words_Same_Tags QuilloryWordOption"), 0u);
  QuilloryWordOptionChartData::GetDefWithDefID("40702");
  EXPECT_EQ(Logged("Error Loading Words_Short QuilloryWordOption must have an equal number of tags and localizationRefs!!!"), 1u);

  struct Case {
    const char* text;
    int32_t slots;
  };
  // Only digits between a pair of braces make a slot: {22} is one, while {}, {x} and the unclosed
  // {1 are none. In {{0}} the inner pair counts once. An empty text gives -1, which keeps "no
  // text" apart from 0, a text without blanks.
  const Case cases[] = {{"", -1}, {"no blanks", 0}, {"{0} {1} {22}", 3}, {"{} {x} {1", 0}, {"{{0}}", 1}, {"é{0}ü", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MadLibsStoryDef::CountSlots(c.text), c.slots);
  }
  EXPECT_EQ(MadLibsStoryDef::GetSlotCount("40650", Engine::SystemLanguage::English), 3);
  EXPECT_EQ(MadLibsStoryDef::GetSlotCount("40999", Engine::SystemLanguage::English), -1) << "no def: the empty text";
}

TEST_F(FeatureDefsTest, MiniGameLogicLevelsAndPvPList) {
  const auto game = MiniGameChartData::GetDefWithDefID("40801");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->levelRef, "90700");
  EXPECT_EQ(game->imageRef, "21573");
  EXPECT_EQ(game->currencyAwarded, CurrencyType::Sapphires);
  // Values come back as text, so the caller converts them. A missing key gives nullopt, not an
  // empty string.
  EXPECT_EQ(game->GetLogicString("rounds"), "3");
  EXPECT_EQ(game->GetLogicString("speed"), "1.5");
  EXPECT_EQ(game->GetLogicString("absent"), std::nullopt);
  ASSERT_NE(game->WhatsNewJournalDef(), nullptr);
  EXPECT_EQ(game->WhatsNewJournalDef()->defID, "40301");
  ASSERT_NE(game->LobbyLevel(), nullptr);
  EXPECT_EQ(game->LobbyLevel()->defID, "90701");
  EXPECT_TRUE(game->IsAvailable());

  // Without a level def the game is not available and LobbyLevel is null, so callers must check
  // the level before using it.
  const auto noLevel = MiniGameChartData::GetDefWithDefID("40802");
  EXPECT_FALSE(noLevel->IsAvailable());
  EXPECT_FALSE(noLevel->Logic().has_value()) << "an empty GameDataJson";
  EXPECT_EQ(noLevel->WhatsNewJournalDef(), nullptr);
  EXPECT_EQ(noLevel->LobbyLevel(), nullptr);

  // Text that does not parse is logged and the def stays usable: Logic is empty and a look-up by
  // key gives nullopt instead of throwing. The game also keeps its place in the list below.
  const auto bad = MiniGameChartData::GetDefWithDefID("40803");
  EXPECT_FALSE(bad->Logic().has_value());
  EXPECT_EQ(Logged("MiniGameDef 40803: GameDataJson is not a JSON object: not json"), 1u);
  EXPECT_EQ(bad->GetLogicString("rounds"), std::nullopt);

  const auto tutorial = MiniGameChartData::GetDefWithDefID("101712");
  EXPECT_TRUE(tutorial->HasTutorial());
  EXPECT_EQ(tutorial->TutorialDefID(), "102140");
  EXPECT_EQ(game->TutorialDefID(), "");
  EXPECT_FALSE(tutorial->Logic().has_value()) << "\"-1\"";

  // List "22007" names 40801, 40802 (no level def), 40803 and the two sample duels.
  EXPECT_EQ(Ids(MiniGameChartData::PVPList()), (std::vector<std::string>{"40801", "40803", "91500", "91510"}));
  // Both calls have to return the same object, so the list is held and not rebuilt per call.
  EXPECT_EQ(&MiniGameChartData::PVPList(), &MiniGameChartData::PVPList());

  // The second argument is the fallback for an id without a def. It differs from the stored value,
  // 99 against 7, so the two outcomes cannot be confused.
  EXPECT_EQ(MiniGameBalanceChartData::GetIntWithDefID("40851", 99), 7);
  EXPECT_FLOAT_EQ(MiniGameBalanceChartData::GetFloatWithDefID("40851", 9.0f), 0.5f);
  EXPECT_EQ(MiniGameBalanceChartData::GetIntWithDefID("40859", 99), 99);
  EXPECT_FLOAT_EQ(MiniGameBalanceChartData::GetFloatWithDefID("40859", 9.0f), 9.0f);
}

TEST_F(FeatureDefsTest, MazeTiersAndMinMaxTexts) {
  struct TierCase {
    const char* text;
    int32_t top;
  };
  // The result is the value of the highest tier number, not the largest value: in "4=8,4=9" the
  // first 8 stands. Parts that are not numbers are skipped, so "a=1,2=x,1=4" gives 4. A negative
  // tier still counts, a third part as in "3=1=9" is ignored, and 2147483648 does not fit an
  // int32_t, so it is dropped and leaves 0.
  const TierCase tiers[] = {{"1=3,2=5,4=8", 8}, {"4=8,4=9", 8}, {"a=1,2=x,1=4", 4}, {"", 0}, {"=,=", 0},
                            {"-5=2", 2},        {"3=1=9", 1},    {"2147483648=1", 0}};
  for (const TierCase& c : tiers) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MazeDef::GetTopTier(c.text), c.top);
  }
  const auto maze = MazeChartData::GetDefWithDefID("40901");
  ASSERT_NE(maze, nullptr);
  EXPECT_EQ(maze->GetMaxObjectives(), 8);
  EXPECT_EQ(maze->GetMaxChests(), 8);
  EXPECT_EQ(maze->minInteractableObjectives, 2);
  EXPECT_EQ(maze->maxInteractableObjectives, 5);
  EXPECT_EQ(maze->maxInteractableSocialObjectives, 3);
  EXPECT_EQ(maze->maxInteractableTouchObjectives, 4);
  EXPECT_FLOAT_EQ(maze->timer, 90.0f);
  EXPECT_EQ(maze->secondaryObjectiveGoal, 12);
  ASSERT_NE(maze->MiniGameRef(), nullptr);
  EXPECT_EQ(maze->MiniGameRef()->defID, "40801");

  // "2" has no second part: the load ends there, the later columns keep their first values.
  const auto broken = MazeChartData::GetDefWithDefID("40902");
  // A failed load does not remove the def: the error is caught and logged, and the row stays in
  // the chart partly filled. Because of this the order in which columns are read matters: the
  // objectives are still 4, while the chests, the social text and the secondary goal are unset.
  ASSERT_NE(broken, nullptr);
  EXPECT_FLOAT_EQ(broken->timer, 60.0f);
  EXPECT_EQ(broken->GetMaxObjectives(), 4);
  EXPECT_EQ(broken->GetMaxChests(), 0);
  EXPECT_EQ(broken->minMaxInteractableSocialObjectives, "");
  EXPECT_EQ(broken->secondaryObjectiveGoal, 0);
  EXPECT_EQ(Logged("Above exception occured when parsing line 40902"), 1u);
  EXPECT_EQ(broken->MiniGameRef(), nullptr);

  struct MinMaxCase {
    const char* text;
    bool ok;
    int32_t min, max;
  };
  // Blanks around the numbers are accepted and a third part is ignored. A missing, empty or
  // non-numeric part throws, which is what cuts short the load of 40902 above.
  const MinMaxCase minMax[] = {{"2,5", true, 2, 5}, {" 3 , 4 ", true, 3, 4}, {"1,2,3", true, 1, 2},
                               {"2", false, 0, 0},  {"a,1", false, 0, 0},    {"1,", false, 0, 0}};
  for (const MinMaxCase& c : minMax) {
    SCOPED_TRACE(c.text);
    // Both start at 0 for each row so that no result carries over. After a throw they are not
    // checked, so callers should not rely on their values.
    int32_t lo = 0, hi = 0;
    if (c.ok) {
      MazeDef::ParseMinMax(c.text, lo, hi);
      EXPECT_EQ(lo, c.min);
      EXPECT_EQ(hi, c.max);
    } else {
      EXPECT_ANY_THROW(MazeDef::ParseMinMax(c.text, lo, hi));
    }
  }

  using Type = MazeCollectionChartDef::ECollectionType;
  EXPECT_EQ(MazeCollectionChartData::GetDefFromCollectionType(Type::FIREFLY)->defID, "40951");
  EXPECT_EQ(MazeCollectionChartData::GetDefFromCollectionType(Type::SEASHELL)->defID, "40952");
  // A collection type without a row gives null, not some default collection.
  EXPECT_EQ(MazeCollectionChartData::GetDefFromCollectionType(Type::TREASURE), nullptr);
}

TEST_F(FeatureDefsTest, CharacterLinesByMembershipAndCalendar) {
  const auto guide = NPCChartData::GetDefWithDefID("41001");
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->avatarRef, "101");
  EXPECT_TRUE(guide->hasEyelashes);
  // The optional keeps "the column is absent" apart from a list that is present but empty.
  EXPECT_FALSE(guide->colors.has_value()) << "no ColorList column";
  EXPECT_FALSE(guide->accessories.has_value());
  // Approach groups 41101 (41201, 41203 without calendar, 41202 with one open calendar) and
  // 41103 (41201 again).
  EXPECT_EQ(Ids(guide->AvailableDialogueApproach()), (std::vector<std::string>{"41201", "41202", "41201"}));
  // Lines are gathered group by group and not merged, which is why 41201 appears twice in the
  // approach list above: both groups name it.
  EXPECT_EQ(Ids(guide->AvailableDialogueChat()), (std::vector<std::string>{"41205"}));
  EXPECT_EQ(Ids(guide->AvailableDialogueLeave()), (std::vector<std::string>{"41201"}));

  // From here on the player is a member, and the three occasions use the member groups
  // differently: approach and leave add them to the common lines, while chat replaces the common
  // lines with them.
  SetPlayer(true, 5);
  // The member approach group holds only a closed line and a line without calendars.
  EXPECT_EQ(Ids(guide->AvailableDialogueApproach()), (std::vector<std::string>{"41201", "41202", "41201"}));
  EXPECT_TRUE(guide->AvailableDialogueChat().empty()) << "members get their (empty) chat groups only";
  // Member lines come first, 41205 before the common 41201.
  EXPECT_EQ(Ids(guide->AvailableDialogueLeave()), (std::vector<std::string>{"41205", "41201"}));
  // This is the list of groups, not of lines, so 41104 is present even though none of its lines
  // can be offered at this time.
  EXPECT_EQ(Ids(guide->DialoguePackMemberApproachList()), (std::vector<std::string>{"41104"}));
}

}  // namespace
