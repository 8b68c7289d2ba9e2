// The achievement record: local progress updates with their statuses and texts, completion
// against the world clock (yearly and daily), collecting, and the server's form.
#include "ui/hud/Achievement.h"

#include <memory>
#include <string>
#include <vector>

#include "../widgets/WidgetTestHost.h"
#include "core/CoreLocalSaveManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/catalogue/AchievementDefs.h"
#include "data/charts/AchievementsChartData.h"
#include "economy/AchievementManager.h"
#include "util/core/CoreDateUtils.h"

namespace {

using namespace widgettest;

// Checks one achievement record from both of its sources: local progress kept by
// AchievementManager, and the list of string fields the server sends. The fixture caches three
// defs, 610 (target 9), 611 (target 0) and 612 (daily, target 1), and puts the world clock under
// the test's control through `now`. Local updates drive status and text, while completion and
// collecting rest on the server's fields compared with that clock.
class AchievementTest : public WidgetTest {
 protected:
  AchievementTest() {
    // Progress is saved locally, so the store is reset before and after each test; otherwise a
    // value saved for 610 would change the next test's starting point.
    CoreLocalSaveManager::ResetInstance();
    chart = Engine::GameObject::Create("achievements")->AddComponent<AchievementsChartData>();
    chart->SetInstance();
    Def("610", 9, false);
    Def("611", 0, false);
    Def("612", 1, true);
    UseTexts({{"n1", "Play {0} games"}, {"p1", "{0} of {1} played"}, {"c1", "All {0} played"}});
    CoreDateUtils::SetWorldClock([this] { return now; });
  }
  ~AchievementTest() override {
    // The clock function captures this fixture, so it must be removed before the fixture is gone.
    CoreDateUtils::SetWorldClock({});
    CoreLocalSaveManager::ResetInstance();
  }
  void Def(const std::string& id, int target, bool daily) {
    auto def = std::make_shared<AchievementsDef>();
    def->defID = id;
    def->targetValueInt = target;
    def->isDaily = daily;
    def->localizedNewDefID = "n1";
    def->localizedInProgressDefID = "p1";
    def->localizedCompletedDefID = "c1";
    chart->CacheDef(def);
  }
  static Achievement CompletedOn(const std::string& id, const DateTime& when) {
    // Server field order: id, progress, times completed, collected flag, completion time in
    // milliseconds. The record is completed once and not yet collected.
    const std::vector<std::string> fields{id, "1", "1", "0", std::to_string(CoreDateUtils::ToUnixTimestamp(when))};
    size_t index = 0;
    return Achievement(fields, index);
  }
  AchievementsChartData* chart = nullptr;
  // Noon, so a completion at midnight of the same day already lies in the past.
  DateTime now{2026, 4, 11, 12, 0, 0, 0, DateTimeKind::Utc};  // day 101
};

TEST_F(AchievementTest, LocalUpdatesSaveProgressAndSetStatusAndText) {
  AchievementManager::SetAchievementProgress("610", 5);
  // The rows for 610 build on each other and must keep their order: saved 5 plus 2 is 7, then 0
  // replaces it, then 0 plus 12 is 12. Progress is not cut to the target, though the completed
  // text names the target, 9. For 611, 0 of 0 counts as completed, not new.
  struct Case {
    const char* defId;
    int progress;
    bool add;
    int expectedProgress, prev, target;
    Achievement::EStatus status;
    const char* text;
  } cases[] = {
      {"610", 2, true, 7, 5, 9, Achievement::EStatus::INPROGRESS, "7 of 9 played"},
      {"610", 0, false, 0, 7, 9, Achievement::EStatus::NEW, "Play 9 games"},
      {"610", 12, true, 12, 0, 9, Achievement::EStatus::COMPLETED, "All 9 played"},
      {"611", 0, false, 0, 0, 0, Achievement::EStatus::COMPLETED, "All 0 played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh record for each row, so prevProgress can come only from the saved value.
    Achievement a(c.defId);
    a.UpdateAchievement(c.progress, c.add);
    EXPECT_EQ(a.progress, c.expectedProgress);
    EXPECT_EQ(a.prevProgress, c.prev);
    EXPECT_EQ(a.progressTarget, c.target);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.text, c.text);
    EXPECT_EQ(AchievementManager::GetAchievementProgress(c.defId), c.expectedProgress);
    EXPECT_EQ(a.timesCompleted, 0) << "the server's fields stay";
  }
}

TEST_F(AchievementTest, CompletionAheadOfTheWorldClockReadsNotCompleted) {
  // A plain def compares years only; a daily one also compares the day of the year, here with 101.
  // That is why 30 December passes for 610 while 12 April fails for 612.
  struct Case {
    const char* defId;
    DateTime when;
    bool completed;
  } cases[] = {
      {"610", DateTime(2026, 4, 11, 0, 0, 0, 0, DateTimeKind::Utc), true},
      {"610", DateTime(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), false},   // a later year
      {"610", DateTime(2026, 12, 30, 0, 0, 0, 0, DateTimeKind::Utc), true},  // later day, not daily
      {"612", DateTime(2026, 4, 10, 0, 0, 0, 0, DateTimeKind::Utc), true},   // daily: day 100
      {"612", DateTime(2026, 4, 12, 0, 0, 0, 0, DateTimeKind::Utc), false},  // daily: day 102
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when.Month() * 100 + c.when.Day());
    Achievement a = CompletedOn(c.defId, c.when);
    EXPECT_EQ(a.Completed(), c.completed);
    EXPECT_EQ(a.CanCollect(), c.completed);
    // This does not depend on the clock, so it holds even for completions that lie ahead of it.
    EXPECT_TRUE(a.HasEverBeenCompleted());
  }
  Achievement never("610");
  EXPECT_FALSE(never.Completed());

  // The zero date's year is before 2026, so even a January completion counts as ahead of the
  // clock.
  CoreDateUtils::SetWorldClock({});  // no network manager: the zero date
  EXPECT_FALSE(CompletedOn("610", DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)).Completed());
}

TEST_F(AchievementTest, CollectMarksTheRewardAndTellsTheRewardCounters) {
  int updates = 0;
  // Collect announces itself by this message; the counter proves that it is sent exactly once.
  CoreMessageManager::AddListener("OnMiniGameRewardUpdate", [&updates](Message&) { ++updates; });
  Achievement a = CompletedOn("610", DateTime(2026, 4, 1, 0, 0, 0, 0, DateTimeKind::Utc));
  ASSERT_TRUE(a.CanCollect());
  a.Collect();
  EXPECT_TRUE(a.collectedAward);
  EXPECT_FALSE(a.CanCollect());
  EXPECT_EQ(updates, 1);
}

TEST_F(AchievementTest, ServerFormReadsFiveFieldsAndRefusesBadNumbers) {
  // The sixth entry starts a second record that has an id and nothing else.
  const std::vector<std::string> fields{"610", "4", "2", "1", "1775865600000", "611"};
  size_t index = 0;
  Achievement a(fields, index);
  // The constructor moves the index past the fields it read, so records can be read one after
  // another from one list.
  EXPECT_EQ(index, 5u);
  EXPECT_EQ(a.defID, "610");
  EXPECT_EQ(a.progress, 4);
  EXPECT_EQ(a.timesCompleted, 2);
  EXPECT_TRUE(a.collectedAward);
  EXPECT_EQ(a.completedTs.time_since_epoch().count(), 1775865600000);  // 2026-04-11 00:00 UTC
  EXPECT_TRUE(a.Completed());
  EXPECT_ANY_THROW(Achievement(fields, index)) << "the second record ends early";
  const std::vector<std::string> bad{"610", "x", "2", "1", "0"};
  // Start again at the first field, so that the throw comes from "x" as progress and not from the
  // end of the list.
  index = 0;
  EXPECT_ANY_THROW(Achievement(bad, index));
}

}  // namespace
