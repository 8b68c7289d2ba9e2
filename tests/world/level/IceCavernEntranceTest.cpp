// The ice cavern entrance: the countdown's ticker, bar and warning before the break, the
// director's start at the moment, the open entrance of a level loaded afterwards, the timeline's
// named steps (earthquake on, groups hidden and shown) and the phantom bursts by device quality.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CorePlatformManager.h"
#include "core/GlobalSettingsManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/GlobalDef.h"
#include "engine/GameObject.h"
#include "engine/MessageHandlers.h"
#include "engine/PlayableDirector.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "shared/CoreStatics.h"
#include "support/TestRuntime.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"
#include "world/level/FrostelIceCavernEntrance.h"
#include "world/level/LevelEarthquake.h"

namespace {

using Engine::GameObject;

// Each test moves time by assigning now_, which the world clock reads through a lambda. Make
// builds an entrance at a chosen distance from the break, and Span sets the length that the
// progress bar measures against.
class IceCavernEntranceTest : public ::testing::Test {
 protected:
  IceCavernEntranceTest() {
    OV::Waiters::WaitController::Init();
    CoreDateUtils::SetWorldClock([this] { return now_; });
    GameObject* charts = GameObject::Create("charts");
    auto* calendars = charts->AddComponent<CalendarChartData>();
    calendars->SetInstance();
    auto breakTime = std::make_shared<CalendarDef>();
    // This moment has to agree with the one Make counts back from; changing only one of them
    // shifts every distance in the tests.
    breakTime->headerNameToDataDict = {{"DefID", "76242"}, {"Date", "9"}, {"SpecificDay", "12/30/2026"},
                                       {"SpecificDayTime", "12:00"}};
    // Until LoadEntry has run, the def holds its values only as text, so it is loaded before it is
    // cached.
    breakTime->LoadEntry();
    calendars->CacheDef(breakTime);
    globals_ = charts->AddComponent<GlobalChartData>();
    globals_->SetInstance();
  }
  // The clock's lambda captures this fixture and must be gone before the fixture is. The
  // entrance's and the core's static state is reset so that the next test starts without it.
  ~IceCavernEntranceTest() override {
    CoreDateUtils::SetWorldClock({});
    FrostelIceCavernEntrance::ResetForTests();
    ResetCoreStatics();
  }
  void Span(float seconds) {
    auto span = std::make_shared<GlobalDef>();
    span->defID = "76247";
    span->floatValue = seconds;
    globals_->CacheDef(span);
  }
  // A negative argument places the clock after the break: -1.0 / 3600 hours is one second past it.
  // The clock is set first because the entrance reads the time when it is enabled and started at
  // the end of this method.
  FrostelIceCavernEntrance* Make(double hoursBefore) {
    now_ = DateTime(2026, 12, 30, 12, 0, 0).AddSeconds(-hoursBefore * 3600);
    GameObject* root = GameObject::Create("IceCavern");
    auto* entrance = root->AddComponent<FrostelIceCavernEntrance>();
    GameObject* cutScene = GameObject::Create("IceBreak");
    // The cut-scene begins inactive, so an active director object later means that the entrance
    // has started it.
    cutScene->SetActive(false);
    entrance->director = cutScene->AddComponent<Engine::PlayableDirector>();
    entrance->groupIceChunks = GameObject::Create("IceChunks");
    entrance->groupBeforeIceBreak = GameObject::Create("Before");
    entrance->groupOnDuringIceBreak = GameObject::Create("During");
    entrance->groupOffAfterIceBreak = {GameObject::Create("Sign")};
    GameObject* tickerObject = GameObject::Create("Ticker");
    entrance->ticker = tickerObject->AddComponent<CalendarChartSpecificDayTimeTicker>();
    entrance->ticker->labelNgui = GameObject::Create("Label")->AddComponent<Engine::UILabel>();
    // Red is a colour the entrance has to replace; the countdown test expects white after an
    // update.
    entrance->ticker->labelNgui->color = Engine::Color::red();
    entrance->progressBar = GameObject::Create("Bar")->AddComponent<Engine::UIProgressBar>();
    GameObject* tween = GameObject::Create("Warning");
    entrance->colorTextWarningTween = tween->AddComponent<Engine::UITweenScale>();
    entrance->colorTextWarningTween->SetEnabled(false);
    entrance->levelEarthquake = GameObject::Create("Quake")->AddComponent<LevelEarthquake>();
    entrance->spawnedPhantomParent = GameObject::Create("Phantoms")->transform();
    entrance->MOnEnable();
    entrance->MStart();
    return entrance;
  }
  // A null reference counts as not shown, so a false result does not prove that the object exists.
  static bool Shown(const Engine::Ref<GameObject>& object) { return object && object->activeSelf(); }

  // Declared first, the runtime exists before the constructor body creates objects and is
  // destroyed after the other members.
  TestRuntime t_{0.05};
  DateTime now_;
  GlobalChartData* globals_ = nullptr;
};

TEST_F(IceCavernEntranceTest, TheCountdownShowsItsTickerInTheLastTwoDaysAndWarnsInTheLastHour) {
  // 360000 s are 100 hours, so a clock 50 hours before the break puts the bar at one half.
  Span(360000);
  FrostelIceCavernEntrance* entrance = Make(50);
  EXPECT_TRUE(entrance->waitingForEvent());
  EXPECT_EQ(FrostelIceCavernEntrance::instance(), entrance);
  EXPECT_TRUE(Shown(entrance->groupBeforeIceBreak) && Shown(entrance->groupIceChunks) &&
              Shown(entrance->groupOffAfterIceBreak[0]));
  EXPECT_FALSE(Shown(entrance->groupOnDuringIceBreak));
  entrance->MUpdate();
  EXPECT_FALSE(entrance->ticker->gameObject()->activeSelf()) << "50 hours before";
  EXPECT_NEAR(entrance->progressBar->value(), 0.5f, 1e-4) << "180000 s of 360000";
  EXPECT_EQ(entrance->ticker->labelNgui->color, Engine::Color::white());
  // The steps from 50 to 47 hours cross the two-day limit of 48 hours for the ticker, while the
  // warning still has to wait for the last hour.
  now_ = now_.AddHours(3);
  entrance->MUpdate();
  EXPECT_TRUE(entrance->ticker->gameObject()->activeSelf()) << "47 hours before";
  EXPECT_FALSE(entrance->colorTextWarningTween->enabled());
  now_ = DateTime(2026, 12, 30, 11, 30, 0);
  entrance->MUpdate();
  EXPECT_TRUE(entrance->colorTextWarningTween->enabled()) << "30 minutes before";
  EXPECT_FALSE(entrance->director->gameObject()->activeSelf());
  // The clock stands exactly on the moment, so the start must include it and not wait for a later
  // time.
  now_ = DateTime(2026, 12, 30, 12, 0, 0);
  entrance->MUpdate();
  EXPECT_TRUE(entrance->director->gameObject()->activeSelf()) << "at the moment the cut-scene starts";
  EXPECT_FALSE(entrance->waitingForEvent());
}

TEST_F(IceCavernEntranceTest, ALevelLoadedAfterTheBreakShowsTheOpenEntranceWithoutCutScene) {
  // One second late is enough to skip the cut-scene: the open state is set directly and the
  // director stays inactive.
  FrostelIceCavernEntrance* entrance = Make(-1.0 / 3600);
  entrance->MUpdate();
  EXPECT_FALSE(entrance->waitingForEvent());
  EXPECT_FALSE(entrance->director->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(entrance->groupOnDuringIceBreak));
  EXPECT_FALSE(Shown(entrance->groupBeforeIceBreak) || Shown(entrance->groupIceChunks) ||
               Shown(entrance->groupOffAfterIceBreak[0]));
}

TEST_F(IceCavernEntranceTest, ASpanSettingOfZeroShowsAnEmptyBarAndWarnsOnce) {
  // The span is the divisor of the bar's value, so zero needs its own path: the bar stays at 0,
  // and two updates must leave a single log line.
  Span(0);
  FrostelIceCavernEntrance* entrance = Make(10);
  entrance->MUpdate();
  entrance->MUpdate();
  EXPECT_FLOAT_EQ(entrance->progressBar->value(), 0);
  EXPECT_EQ(t_.log().Count("#IceCavern# global 76247 is not above 0"), 1u) << t_.log().Dump();
}

TEST_F(IceCavernEntranceTest, TheTimelinesStepsQuakeHideAndThenOpenTheEntrance) {
  FrostelIceCavernEntrance* entrance = Make(1);
  GameObject* others = GameObject::Create("NetworkedAvatars");
  entrance->_networkedActors = others;
  // The step is found by its name as text; if the handler were renamed, this call would no longer
  // return 1.
  EXPECT_EQ(Engine::MessageHandlers::Send(*entrance->gameObject(), "OnEventStart"), 1);
  EXPECT_TRUE(entrance->eventInProgress());
  EXPECT_TRUE(entrance->levelEarthquake->earthquakeOn);
  // While the event runs, the groups for before and during are both hidden, together with the
  // other avatars. The group named for during appears only with OnEventEnd.
  EXPECT_FALSE(Shown(entrance->groupBeforeIceBreak) || Shown(entrance->groupOnDuringIceBreak) || others->activeSelf());
  EXPECT_EQ(Engine::MessageHandlers::Send(*entrance->gameObject(), "OnEventEnd"), 1);
  EXPECT_FALSE(entrance->eventInProgress());
  EXPECT_TRUE(Shown(entrance->groupOnDuringIceBreak) && others->activeSelf());
  EXPECT_FALSE(Shown(entrance->groupBeforeIceBreak) || Shown(entrance->groupIceChunks) ||
               Shown(entrance->groupOffAfterIceBreak[0]));
}

TEST_F(IceCavernEntranceTest, PhantomBurstsComeAQuarterSecondApartAndThreeOnSmallDevices) {
  struct Case {
    DeviceQualityLevel quality;
    size_t bursts;
  } cases[] = {{DeviceQualityLevel::Lowest, 3}, {DeviceQualityLevel::Medium, 3}, {DeviceQualityLevel::High, 6}};
  GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>()->InitInternal();
  for (const Case& c : cases) {
    // The quality is set before the entrance is made and asked for its bursts, so each row runs
    // wholly under its own level.
    CorePlatformManager::SetDeviceQualityValue(c.quality);
    FrostelIceCavernEntrance* entrance = Make(1);
    // The log keeps growing over the rows, so each row counts from its own starting point.
    const size_t before = t_.log().Count("burst skipped");
    EXPECT_EQ(Engine::MessageHandlers::Send(*entrance->gameObject(), "SpawnPhantoms"), 1);
    // No bundle def "76408" in the charts: each burst is logged and skipped.
    t_.Frames(3);
    EXPECT_EQ(t_.log().Count("burst skipped") - before, 1u) << "the first at once";
    // Now 8 steps of 0.05 s have passed, 0.4 s: beyond the second burst at 0.25 s and short of a
    // third at 0.5 s.
    t_.Frames(5);
    EXPECT_EQ(t_.log().Count("burst skipped") - before, 2u) << "the second at 0.25 s";
    // The total of 48 steps is 2.4 s, well past the sixth burst at 1.25 s, so a surplus burst
    // would show up as well.
    t_.Frames(40);
    EXPECT_EQ(t_.log().Count("burst skipped") - before, c.bursts) << static_cast<int>(c.quality);
    // The entrance is removed at once, so the next row does not begin with two of them alive.
    Engine::Object::DestroyImmediate(entrance->gameObject());
  }
}

}  // namespace
