// The achievement group bar: the automatic prize at the end of the bar and the next achievement
// taking over, a group whose first def the player has no record of, the finished group, and the
// hidden-mission row's claim.
#include "ui/hud/AchievementProgressOneOff.h"

#include <memory>
#include <string>
#include <vector>

#include "../widgets/WidgetTestHost.h"
#include "data/catalogue/AchievementDefs.h"
#include "data/charts/AchievementGroupChartData.h"
#include "data/charts/AchievementsChartData.h"
#include "data/features/MiniGameDefs.h"
#include "data/features/MissionDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/achievement/AchievementMessages.h"
#include "ui/hud/Achievement.h"
#include "ui/hud/UI_HiddenAchievementRow.h"
#include "core/messaging/CoreMessageManager.h"
#include "util/core/CoreDateUtils.h"

namespace {

using namespace widgettest;

// Runs the group progress bar and the hidden-mission row against charts, a player and a clock
// built here. The fixture caches group 70 with achievements 701 (target 10) and 702 (target 20); a
// bar test then adds the player's records, calls Setup and advances frames, because the count and
// the prize come out over time. Charts, current player and world clock are shared through static
// setters, so the constructor installs them before the bar exists, and the destructor takes the
// clock and the player back.
class AchievementProgressOneOffTest : public WidgetTest {
 protected:
  AchievementProgressOneOffTest() {
    achievements = Engine::GameObject::Create("achievements")->AddComponent<AchievementsChartData>();
    achievements->SetInstance();
    groups = Engine::GameObject::Create("groups")->AddComponent<AchievementGroupChartData>();
    groups->SetInstance();
    Def("701", 10);
    Def("702", 20);
    auto group = std::make_shared<AchievementGroupDef>();
    group->defID = "70";
    // The order counts: 701 is index 0 and 702 is index 1 in the checks on activeAchievementIndex.
    group->achievementDefIDs = std::vector<std::string>{"701", "702"};
    groups->CacheDef(group);
    collection = std::make_shared<MazeCollectionChartDef>();
    collection->achievementGroupRef = "70";
    UseTexts({{"2570", "All found!"}});
    me = std::make_shared<UserInfo>("ann");
    UserInfo::Me::SetUser(me);
    // June 2026 lies later in the same year than the January date Record writes, so a record with
    // timesCompleted 1 reads as completed.
    CoreDateUtils::SetWorldClock([] { return DateTime(2026, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc); });
    bar = Engine::GameObject::Create("Bar")->AddComponent<AchievementProgressOneOff>();
    bar->labelRewardProgress = ChildWith<Engine::UILabel>("Progress", bar->gameObject());
    bar->groupRewardCollected = ChildObject("Collected", bar->gameObject());
    // Starts switched off, so the finished-group test can tell that the bar itself turned it on.
    bar->groupRewardCollected->SetActive(false);
    t.Frames(1);
  }
  ~AchievementProgressOneOffTest() override {
    CoreDateUtils::SetWorldClock({});
    UserInfo::Me::SetUser(nullptr);
  }
  void Def(const std::string& id, int target) {
    auto def = std::make_shared<AchievementsDef>();
    def->defID = id;
    def->targetValueInt = target;
    achievements->CacheDef(def);
  }
  // A record of the player; completed once in January when `completed`.
  std::shared_ptr<Achievement> Record(const std::string& id, int progress, bool completed, bool collected) {
    auto a = std::make_shared<Achievement>(id);
    a->progress = progress;
    a->timesCompleted = completed ? 1 : 0;
    // Written even when `completed` is false; timesCompleted 0 is then what marks the record as
    // not completed.
    a->completedTs = std::chrono::sys_days(std::chrono::year(2026) / 1 / 5);
    a->collectedAward = collected;
    // The map and the caller share one object, so a test can watch collectedAward change after
    // Setup.
    me->achievements[id] = a;
    return a;
  }
  AchievementsChartData* achievements = nullptr;
  AchievementGroupChartData* groups = nullptr;
  std::shared_ptr<MazeCollectionChartDef> collection;
  std::shared_ptr<UserInfo> me;
  AchievementProgressOneOff* bar = nullptr;
};

TEST_F(AchievementProgressOneOffTest, AutomaticPrizeAtTheEndOfTheBarThenTheNextAchievement) {
  auto first = Record("701", 10, true, false);
  auto second = Record("702", 12, false, false);
  bar->automaticallyGiveReward = true;
  // The run from 8 to 14 passes the first target, so the first leg stops at 10: two of its three
  // seconds give 8 + 2 * 2/3 = 9.33.
  bar->Setup(collection, 8, 14);
  EXPECT_EQ(bar->activeAchievementIndex(), 0);
  EXPECT_EQ(bar->progressTotal(), 10);
  t.Frames(120);  // 2 s of 3: 9.33 shown as 9
  EXPECT_EQ(bar->progressCurrent(), 9);
  EXPECT_EQ(bar->labelRewardProgress->text, "9/10");
  EXPECT_FALSE(first->collectedAward);
  // 120 + 65 = 185 frames, about 3.08 s at 60 a second, just past the end of the leg where the
  // prize is given.
  t.Frames(65);
  EXPECT_TRUE(first->collectedAward);
  EXPECT_EQ(bar->activeAchievementIndex(), 1);
  EXPECT_EQ(bar->progressTotal(), 20);
  // The second leg ends at 14, short of 20, so the second record keeps its prize uncollected.
  t.Frames(185);
  EXPECT_EQ(bar->progressCurrent(), 14);
  EXPECT_EQ(bar->labelRewardProgress->text, "14/20");
  EXPECT_FALSE(second->collectedAward);
}

TEST_F(AchievementProgressOneOffTest, APrizeIsNeverTakenFromTheRecordOfAnotherDef) {
  auto second = Record("702", 20, true, false);  // no record of 701
  bar->automaticallyGiveReward = true;
  bar->Setup(collection, 8, 14);
  EXPECT_EQ(bar->activeAchievementIndex(), 0);
  // About 6.7 s, more than two legs. The bar stays on 701, which has no record to collect from,
  // although 702 is completed and uncollected.
  t.Frames(400);
  EXPECT_FALSE(second->collectedAward);
  EXPECT_EQ(bar->activeAchievementIndex(), 0);
}

TEST_F(AchievementProgressOneOffTest, AFinishedGroupShowsItsText) {
  Record("701", 10, true, true);
  Record("702", 20, true, true);
  bar->Setup(collection);
  t.Frames(2);
  // With both prizes collected there is no active achievement: the index is -1 and the total 0,
  // and the label shows text 2570 in place of a count.
  EXPECT_EQ(bar->activeAchievementIndex(), -1);
  EXPECT_EQ(bar->progressTotal(), 0);
  EXPECT_TRUE(bar->groupRewardCollected->activeSelf());
  EXPECT_EQ(bar->labelRewardProgress->text, "All found!");
  EXPECT_FALSE(bar->rewardAvailable());
}

TEST_F(AchievementProgressOneOffTest, HiddenMissionRowShowsAGrantedClaimOnly) {
  UseTexts({{"t9", "Secret path"}});
  auto mission = std::make_shared<MissionDef>();
  mission->defID = "900";
  mission->titleLocDefID = "t9";
  auto* row = Engine::GameObject::Create("Row")->AddComponent<UI_HiddenAchievementRow>();
  row->_missionName = ChildWith<Engine::UILabel>("Name", row->gameObject());
  row->_unclaimed = ChildObject("Unclaimed", row->gameObject());
  row->_claimed = ChildObject("Claimed", row->gameObject());
  row->Setup(mission);
  EXPECT_EQ(row->_missionName->text, "Secret path");
  EXPECT_TRUE(row->_unclaimed->activeSelf());
  EXPECT_FALSE(row->_claimed->activeSelf());
  auto reply = [](const char* claimed) {
    // The third field has to match the row's mission, 900; the last one is the claim result, "1"
    // for granted.
    MissionClaimRewardMessage message(std::make_shared<XtMessage::Fields>(XtMessage::Fields{"micr", "-1", "900", claimed}));
    CoreMessageManager::SendMessage(message);
  };
  // The press is what makes the row listen; one reply, granted or refused, uses that up.
  row->BtnClicked_Complete();
  reply("0");
  EXPECT_TRUE(row->_unclaimed->activeSelf()) << "a refused claim changes nothing";
  EXPECT_FALSE(row->_claimed->activeSelf());
  reply("1");
  EXPECT_FALSE(row->_claimed->activeSelf()) << "the row stopped listening after the first reply";
  // A new press listens again, so the same granted reply that was ignored above now swaps the two
  // markers.
  row->BtnClicked_Complete();
  reply("1");
  EXPECT_FALSE(row->_unclaimed->activeSelf());
  EXPECT_TRUE(row->_claimed->activeSelf());
}

}  // namespace
