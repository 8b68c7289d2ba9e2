// The holiday level on the client's main scene against the fake server, on December 5: the gift
// calendar builds its two doors (days 4 and 5) from the sample charts, today's door shows its
// daily gift, a tap near the calendar opens its window and a second tap opens the gift, which is
// redeemed ("gd") and answered; the wishing well's surroundings ask for the world's completion,
// which the fake server answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "core/Core.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/ChartHost.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/client/SampleClient.h"
#include "ui/microgames/UI_Window_ZudareziveraGiftCalendar.h"
#include "world/Touchable.h"
#include "world/machines/WishingWellReveal.h"
#include "world/machines/ZudareziveraGiftCalendar.h"
#include "world/machines/ZudareziveraGiftCalendar_Door.h"
#include "world/machines/ZudareziveraGiftCalendar_Gift.h"

namespace {

// 2026-12-05 10:00:00 of the world clock (seconds since 2015-01-01).
constexpr const char* kDecemberFifth = "376394400";

Engine::RuntimeOptions HolidayOptions(const TestSupport::ChartHost& host) {
  Engine::RuntimeOptions options = TestSupport::SampleClientOptions(host);
  options.settings["fakeServerClock"] = kDecemberFifth;
  return options;
}

class HolidayLevelRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    TestSupport::ResetClientStatics();
    UI_Window_ZudareziveraGiftCalendar::CloseWindow();
    WishingWellReveal::_lastValue = -1;
  }
  void Seconds(double seconds) { t_.Frames(static_cast<int>(seconds * 60 + 0.5)); }

  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, HolidayOptions(host_)};
  const FrameWait slow_{.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)};
};

TEST_F(HolidayLevelRunTest, ACalendarDoorOpensItsGiftAndTheWellHearsItsCompletion) {
  RegisterClientScenes();
  Engine::SceneManager::LoadScene(kFirstSceneName);
  ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); }, slow_)) << t_.log().Dump();
  ASSERT_TRUE(TestSupport::LogInAsTheSampleWolf(t_, slow_));
  ASSERT_TRUE(TestSupport::EnterLevel(t_, "1458", slow_)) << t_.log().Dump();
  Seconds(1);

  auto* calendar = Engine::FindObjectOfType<ZudareziveraGiftCalendar>();
  ASSERT_NE(calendar, nullptr) << t_.log().Dump();
  ASSERT_EQ(calendar->SpawnedDoors().size(), 2u) << t_.log().Dump();
  ZudareziveraGiftCalendar_Door* today = calendar->SpawnedDoors()[1].get();
  ASSERT_EQ(today->Day(), 5);
  ASSERT_TRUE(today->giftsForThisDay);
  EXPECT_TRUE(today->IsToday());
  ZudareziveraGiftCalendar_Gift* gift = today->SpawnedGift();
  ASSERT_NE(gift, nullptr) << "today's door shows its daily gift\n" << t_.log().Dump();
  ASSERT_NE(gift->giftInfo.giftDef, nullptr);
  EXPECT_EQ(gift->giftInfo.giftDef->defID, "89102");
  EXPECT_TRUE(calendar->SpawnedDoors()[0]->ShowDoor()) << "yesterday's gift was never taken: its door stays shut";
  ASSERT_NE(today->touchObject(), nullptr);

  today->touchObject()->TouchTap();
  Seconds(0.2);
  ASSERT_TRUE(UI_Window_ZudareziveraGiftCalendar::exists) << "the spawn point stands near the calendar\n" << t_.log().Dump();
  today->touchObject()->TouchTap();
  Seconds(2);

  const std::vector<std::string> road = {"#Room# LoadLevel 1458",
                                         "#GiftCalendar# window opened",
                                         "#GiftCalendar# door 5 opens gift 89102",
                                         "Fake server: daily gift 89102 redeemed"};
  EXPECT_TRUE(TestSupport::LogFollowsRoad(t_.log(), road)) << t_.log().Dump();
  EXPECT_TRUE(t_.log().Contains("#WishingWell# completion 0.5")) << t_.log().Dump();
  EXPECT_FLOAT_EQ(WishingWellReveal::_lastValue, 0.5f);
  EXPECT_EQ(t_.log().Count("Fake server: no daily gift"), 0u);
}

}  // namespace
