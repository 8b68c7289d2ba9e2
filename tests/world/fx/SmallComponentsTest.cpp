// The small effect, texture and prop components: easing, the countdown text, the firework's
// low-quality bursts, texture sheet cells, cloud copies, the shake, the reverse timeline, the
// wall clock, a scripted routine that never waits and the dinosaur switch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/routines/GCR.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LevelDef.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfoMe.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"
#include "world/fx/AnimationRoutine.h"
#include "world/fx/FX_CountdownTimer.h"
#include "world/fx/FX_Firework.h"
#include "world/fx/Interpolation.h"
#include "world/fx/SmallProps.h"
#include "world/fx/TextureSheets.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Interpolation::InterpolationType;

// The expected values fit t² for EaseIn, 1 - (1 - t)² for EaseOut and, for EaseInOut, a blend from
// the first to the second with weight t: at 0.25 that is 0.0625 + 0.25 * (0.4375 - 0.0625) =
// 0.15625. The row with t = 2 pins the limit of that weight: the two curves give 4 and 0 there,
// and a weight held at 1 yields 0, while the plain cubic 3t² - 2t³ would yield -4.
TEST(InterpolationTest, EachTypeGivesItsCurveAndAnUnknownTypeZero) {
  struct Case {
    InterpolationType type;
    float t, expected;
  } cases[] = {
      {InterpolationType::Linear, 0.3f, 0.3f},      {InterpolationType::EaseIn, 0.5f, 0.25f},
      {InterpolationType::EaseOut, 0.5f, 0.75f},    {InterpolationType::EaseInOut, 0.25f, 0.15625f},
      {InterpolationType::EaseInOut, 0.5f, 0.5f},   {InterpolationType::EaseInOut, 2, 0},
      {static_cast<InterpolationType>(7), 0.5f, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Interpolation::Interpolate(c.type, c.t), c.expected) << static_cast<int>(c.type) << " " << c.t;
  // Flip is 1 - t, so 0.25 becomes 0.75.
  EXPECT_FLOAT_EQ(Interpolation::Flip(0.25f), 0.75f);
}

// Format drops the fraction before it splits the time: 130.4 counts as 130 seconds, which is 2
// minutes and 10 seconds, and 59.99 stays at 00:59 where rounding would show 01:00. Negative time
// reads as zero. Minutes do not roll over into hours, so 3600 is 60:00.
TEST(CountdownTimerTest, TheTextShowsWholeMinutesAndSecondsAndTheCountStopsAtZero) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{130.4f, "02:10"}, {75.9f, "01:15"}, {59.99f, "00:59"}, {0, "00:00"}, {-4, "00:00"}, {3600, "60:00"}};
  for (const Case& c : cases) EXPECT_EQ(FX_CountdownTimer::Format(c.seconds), c.text) << c.seconds;

  TestRuntime t{0.25};
  auto* timer = GameObject::Create("Timer")->AddComponent<FX_CountdownTimer>();
  timer->timeRemaining = 0.4f;
  timer->StartTimer();
  // Running the frame leaves the timer as it is; the MUpdate called by hand takes off one step,
  // 0.4 - 0.25 = 0.15.
  t.Frames(1);
  timer->MUpdate();
  EXPECT_FLOAT_EQ(timer->timeRemaining, 0.15f);
  // Reset stops the count without refilling it, so the later StartTimer goes on from 0.15.
  timer->Reset();
  timer->MUpdate();
  EXPECT_FLOAT_EQ(timer->timeRemaining, 0.15f) << "a reset keeps the remaining time";
  timer->StartTimer();
  // The next step would lead to 0.15 - 0.25 = -0.1, so the time has to be held at 0. After the
  // second update it must still be there, with the timer switched off by itself.
  timer->MUpdate();
  timer->MUpdate();
  EXPECT_FLOAT_EQ(timer->timeRemaining, 0);
  EXPECT_FALSE(timer->timerIsRunning);
}

// SetLQ brings the rate and the first burst's count down to 30 %: a rate of 40 becomes 12 and a
// burst of 30 becomes 9, while the later burst of 50 is dropped. A system without bursts gets none
// added.
TEST(FireworkTest, LowQualityKeepsOneReducedBurstAtTheStart) {
  TestRuntime t;
  struct Case {
    float rate;
    std::vector<Engine::Burst> bursts;
    float expectedRate;
    int expectedBurst;  // -1: none
  } cases[] = {
      {40, {Engine::Burst(0.5f, 30), Engine::Burst(1, 50)}, 12, 9},
      {50, {Engine::Burst(0.2f, 20)}, 15, 6},
      {10, {}, 3, -1},
      {10, {Engine::Burst(0, 25)}, 3, 8},  // 7.5 rounds to the even 8
      {10, {Engine::Burst(0, 5)}, 3, 2},   // 1.5 rounds to 2
  };
  for (const Case& c : cases) {
    auto* system = GameObject::Create("Sparks")->AddComponent<Engine::ParticleSystem>();
    system->emission().rateOverTime = Engine::MinMaxCurve(c.rate);
    system->emission().SetBursts(c.bursts);
    FX_Firework::SetLQ(*system);
    EXPECT_FLOAT_EQ(system->emission().rateOverTime.constant, c.expectedRate) << c.rate;
    // The row without bursts ends here, because bursts[0] below would not exist.
    if (c.expectedBurst < 0) {
      EXPECT_EQ(system->emission().burstCount(), 0);
      continue;
    }
    ASSERT_EQ(system->emission().burstCount(), 1);
    const Engine::Burst& b = system->emission().bursts[0];
    // The kept burst moves to time 0 whatever its own time was; in the first row it was set for
    // 0.5 s.
    EXPECT_FLOAT_EQ(b.time, 0);
    // Equal minimum and maximum make the count a fixed number and not a random range.
    EXPECT_FLOAT_EQ(b.count.constantMin, static_cast<float>(c.expectedBurst));
    EXPECT_FLOAT_EQ(b.count.constantMax, static_cast<float>(c.expectedBurst));
  }
}

TEST(FireworkTest, ARandomBurstShowsExactlyOneShapeAndALoopRelaunches) {
  TestRuntime t{0.1};
  GameObject* root = GameObject::Create("Firework");
  // The root stays inactive until the groups, the type and the loop flag are set, because
  // activating it launches the firework at once with what the fields hold then.
  root->SetActive(false);
  auto* fw = root->AddComponent<FX_Firework>();
  std::vector<GameObject*> shapes;
  // The order matters: index 0 is the spark, 1 the flash, and 2 to 7 are the shapes a random burst
  // picks from. The assignments and the counting loop below rely on it.
  for (const char* name : {"Spark", "Flash", "Generic", "Paw", "Heart", "Star", "Bunny", "Candle"}) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(root->transform(), false);
    shapes.push_back(g);
  }
  fw->groupSpark = shapes[0];
  fw->groupFlash = shapes[1];
  fw->groupGeneric = shapes[2];
  fw->groupPaw = shapes[3];
  fw->groupHeart = shapes[4];
  fw->groupStar = shapes[5];
  fw->groupBunny = shapes[6];
  fw->groupRomanCandle = shapes[7];
  fw->type = FX_Firework::ETYPE::RANDOM;
  fw->loop = true;
  root->SetActive(true);
  EXPECT_TRUE(shapes[0]->activeSelf()) << "the spark rises";
  t.Frames(26);  // past the longest rise
  // The pick is random, so the test counts the active shapes and does not ask for a certain one.
  int shown = 0;
  for (size_t i = 2; i < shapes.size(); ++i) shown += shapes[i]->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(shapes[1]->activeSelf());
  EXPECT_GE(root->transform()->localPosition().y, 4.0f);
  // 51 steps of 0.1 s are 5.1 s, just beyond the longest burst, so the relaunch has come whatever
  // duration was drawn.
  t.Frames(51);  // the burst's 4 to 5 s
  EXPECT_TRUE(fw->Rising()) << "a looping firework launches again";
  EXPECT_TRUE(shapes[0]->activeSelf());
}

// The column is frame % columns and the row frame / columns; x is column / columns and y is 1 -
// row / rows. Frame 7 of a 4 by 3 sheet is column 3 of row 1, which gives (0.75, 2/3). Row 0
// therefore has y = 1, not 0.
TEST(TextureSheetTest, CellsRunFromTheTopLeftRowByRow) {
  struct Case {
    int frame, columns, rows;
    Vector2 offset;
  } cases[] = {
      {7, 4, 3, {0.75f, 2.0f / 3}}, {4, 3, 2, {1.0f / 3, 0.5f}}, {1, 3, 2, {1.0f / 3, 1}}, {3, 3, 2, {0, 0.5f}}, {0, 4, 2, {0, 1}},
  };
  for (const Case& c : cases) {
    const Vector2 o = SheetCellOffset(c.frame, c.columns, c.rows);
    EXPECT_FLOAT_EQ(o.x, c.offset.x) << c.frame;
    EXPECT_FLOAT_EQ(o.y, c.offset.y) << c.frame;
  }

  TestRuntime t{0.05};
  auto* shader = Engine::Asset::Make<Engine::Shader>("Sheet");
  auto* renderer = GameObject::Create("Sign")->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterials({Engine::Asset::Make<Engine::Material>(shader)});
  auto* sheet = renderer->gameObject()->AddComponent<AnimatedTextureSheet>();
  sheet->sizeX = 3;
  sheet->sizeY = 2;
  sheet->timeBetweenFrames = 0.1f;
  // The sizes must be set before MAwake, since the scale checked below, one cell of 1/3 by 1/2, is
  // already in place right after it.
  sheet->MAwake();
  // All offsets are read through this one pointer, so the sheet has to keep writing to the
  // material that the renderer returns here.
  Engine::Material* shown = renderer->material();
  EXPECT_FLOAT_EQ(shown->mainTextureScale().x, 1.0f / 3);
  EXPECT_FLOAT_EQ(shown->mainTextureScale().y, 0.5f);
  std::vector<Vector2> offsets;
  t.Frames(1);
  // An update adds 0.05 s and a cell lasts 0.1 s, so a sample after each second update gives 7
  // cells from 14 updates. The first sample is already cell 1; after cell 5 at (2/3, 0.5) the
  // sheet wraps to cell 0 at (0, 1).
  for (int i = 0; i < 14; ++i) {
    sheet->MUpdate();
    if (i % 2 == 1) offsets.push_back(shown->mainTextureOffset());
  }
  const std::vector<Vector2> expected = {{1.0f / 3, 1}, {2.0f / 3, 1}, {0, 0.5f}, {1.0f / 3, 0.5f},
                                         {2.0f / 3, 0.5f}, {0, 1}, {1.0f / 3, 1}};
  ASSERT_EQ(offsets.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(offsets[i].x, expected[i].x, 1e-6) << i;
    EXPECT_NEAR(offsets[i].y, expected[i].y, 1e-6) << i;
  }
}

TEST(TextureSheetTest, AFrameListShowsItsFirstFrameAtOnceThenOneEveryInterval) {
  TestRuntime t{0.05};
  auto* shader = Engine::Asset::Make<Engine::Shader>("Frames");
  GameObject* sign = GameObject::Create("Sign");
  auto* renderer = sign->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterials({Engine::Asset::Make<Engine::Material>(shader)});
  auto* frames = sign->AddComponent<AnimatedTexture>();
  // In each entry the scale comes first and the offset second: the last one shows a quarter of the
  // width, starting at x = 0.75.
  frames->frames = {{{1, 1}, {0, 0}}, {{0.5f, 1}, {0.5f, 0}}, {{0.25f, 0.5f}, {0.75f, 0.5f}}};
  frames->timeBetweenFrames = 0.1f;
  frames->MAwake();
  Engine::Material* shown = renderer->material();
  t.Frames(1);
  std::vector<float> offsets, scales;
  // Sampling after each update shows where a switch falls: the first two samples are still frame
  // 0, whereas the sheet above has already left its first cell after two updates.
  for (int i = 0; i < 8; ++i) {
    frames->MUpdate();
    offsets.push_back(shown->mainTextureOffset().x);
    scales.push_back(shown->mainTextureScale().x);
  }
  // 0.05 s a frame, 0.1 s a texture frame: frames 0, 1, 2, 0 on every other update.
  EXPECT_EQ(offsets, (std::vector<float>{0, 0, 0.5f, 0.5f, 0.75f, 0.75f, 0, 0}));
  // Scale and offset must change in the same update, or a sample would pair one frame's size with
  // another frame's place.
  EXPECT_EQ(scales, (std::vector<float>{1, 1, 0.5f, 0.5f, 0.25f, 0.25f, 1, 1}));
}

// Copy i sits at cloudHeight / 4 - i * (cloudHeight / 2) / horizontalStackSize. With height 8 and
// 10 copies that starts at 2 and falls by 0.4. The step divides by the number of copies, not by
// the gaps between them, so the last copy is at -1.6 and -2 is not reached.
TEST(CloudStackTest, CopiesSpreadOverHalfTheCloudHeightFromAQuarterAbove) {
  TestRuntime t;
  auto* clouds = GameObject::Create("Cloud")->AddComponent<CloudStack>();
  clouds->horizontalStackSize = 10;
  clouds->cloudHeight = 8;
  const std::vector<float> heights = clouds->CopyHeights();
  const std::vector<float> expected = {2.0f, 1.6f, 1.2f, 0.8f, 0.4f, 0, -0.4f, -0.8f, -1.2f, -1.6f};
  ASSERT_EQ(heights.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-5) << i;
  // A stack of zero must give an empty list, although the step above has the stack size as its
  // divisor.
  clouds->horizontalStackSize = 0;
  EXPECT_TRUE(clouds->CopyHeights().empty());
}

TEST(ShakeObjectTest, AShakeKeepsZEndsAtRestAndDropsASecondRequest) {
  TestRuntime t{0.05};
  GameObject* panel = GameObject::Create("Panel");
  panel->transform()->SetLocalPosition({1, 2, 3});
  auto* shake = panel->AddComponent<ShakeObject>();
  t.Frames(1);
  shake->RequestShake(0.5f, 2);
  bool moved = false;
  for (int i = 0; i < 5; ++i) {
    t.Frames(1);
    const Engine::Vector3 p = panel->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.z, 3);
    // The limit applies to the position itself, not to the distance from rest. A shake that added
    // up to 2 to the resting y of 2 could reach 4 and fail here.
    EXPECT_LE(std::abs(p.x), 2.0f);
    EXPECT_LE(std::abs(p.y), 2.0f);
    moved = moved || p.x != 1 || p.y != 2;
    // This request falls inside the running shake. If it were taken, its strength of 10 could
    // break the limits above, and its 5 s would outlast the test.
    if (i == 1) shake->RequestShake(5, 10);
  }
  EXPECT_TRUE(moved);
  // With these 10 frames the shake has had 15 steps of 0.05 s, 0.75 s against the requested 0.5 s.
  t.Frames(10);
  EXPECT_FALSE(shake->_isShaking) << "the second request did not lengthen the shake";
  EXPECT_EQ(panel->transform()->localPosition(), Engine::Vector3(1, 2, 3));
}

TEST(ReverseTimelineTest, PlayingBackwardStartsJustBeforeTheEndAndStopsAtZero) {
  TestRuntime t{0.1};
  auto asset = std::make_shared<Engine::TimelineAsset>();
  asset->fixedDuration = 3;
  GameObject* go = GameObject::Create("Iris");
  auto* director = go->AddComponent<Engine::PlayableDirector>();
  // Without this the director would start playing forward by itself and the time would not be the
  // component's alone.
  director->playOnAwake = false;
  director->playableAsset = asset;
  auto* reverse = go->AddComponent<ReverseTimeline>();
  t.Frames(1);
  // A negative argument starts from the end of the timeline, 0.01 s before its duration of 3.
  reverse->PlayBackward(-1);
  EXPECT_NEAR(director->time(), 2.99, 1e-9);
  EXPECT_TRUE(reverse->reverse);
  // 29 steps of 0.1 s lead from 2.99 to 0.09, so playback is still running. The next two would
  // pass below zero, where the time is held at 0 and the flag is cleared.
  t.Frames(29);
  EXPECT_TRUE(reverse->reverse) << director->time();
  t.Frames(2);
  EXPECT_FALSE(reverse->reverse);
  EXPECT_DOUBLE_EQ(director->time(), 0);

  // An object without a director has nothing to play, so the request must leave the flag off.
  GameObject* bare = GameObject::Create("Bare");
  auto* none = bare->AddComponent<ReverseTimeline>();
  t.Frames(1);
  none->PlayBackward(1);
  EXPECT_FALSE(none->reverse);
}

// The dial position is hour % 12 + minute / 60: 15:30 gives 3.5 and 12:06 gives 0.1.
TEST(WallClockTest, TheClipStartsAtTheDialPositionOfTheLocalTime) {
  TestRuntime t;
  auto* clock = GameObject::Create("Clock")->AddComponent<Engine::Animation>();
  auto clip = std::make_shared<Engine::AnimationClip>("Hands");
  // Only the length of the curve counts here: 12 units, one for each hour on the dial.
  clip->SetCurve("", "Transform", "m_LocalPosition.x", Engine::AnimationCurve::Linear(0, 0, 12, 1));
  clock->AddClip(clip);
  auto* sync = clock->gameObject()->AddComponent<FX_SyncClockRealtime>();
  struct Case {
    int hour, minute;
    double time;
  } cases[] = {{9, 45, 9.75}, {15, 30, 3.5}, {0, 0, 0}, {12, 6, 0.1}};
  for (const Case& c : cases) {
    sync->SyncTo(c.hour, c.minute);
    Engine::AnimationState* state = clock->FirstState();
    ASSERT_NE(state, nullptr);
    EXPECT_NEAR(state->time, c.time, 1e-5) << c.hour << ":" << c.minute;
    // The 12 units have to last the 43200 seconds of half a day, so the hands keep real time after
    // the start.
    EXPECT_FLOAT_EQ(state->speed, 12.0f / 43200);
  }
}

TEST(AnimationRoutineTest, ARepeatingRoutineThatNeverWaitsGivesTheFrameBack) {
  TestRuntime t;
  GameObject* go = GameObject::Create("Critter");
  go->SetActive(false);
  auto* routine = go->AddComponent<AnimationRoutine>();
  AnimationRoutineStep wait;
  wait.stepType = AnimationRoutineStep::StepType::Wait;
  AnimationRoutineStep reached;
  reached.stepType = AnimationRoutineStep::StepType::Move;
  // The destination is the object's own transform, so the move has no distance to cover and takes
  // no time, and neither step makes the routine wait.
  reached.moveDestination = go->transform();
  routine->steps = {wait, reached};
  routine->repeat = true;
  routine->startOnAwake = true;
  go->SetActive(true);
  t.Frames(3);
  EXPECT_TRUE(routine->running);
  // Without a pause between passes the repeat would loop inside a single frame and never return.
  // The range leaves room for one pass beyond the three frames.
  EXPECT_GE(routine->passes, 3);
  EXPECT_LE(routine->passes, 4) << "one pass per frame";
  routine->running = false;
  // Two frames let the routine notice the cleared flag before the count is taken; from then on it
  // must stand still.
  t.Frames(2);
  const int passes = routine->passes;
  t.Frames(3);
  EXPECT_EQ(routine->passes, passes) << "clearing running ends the routine";
}

// The switch reads the local player's kind and the level's calendar when it is enabled, and only
// then.
TEST(DinoEnablerTest, TheSetsFollowTheDinosaurAndTheLevelAtEachEnableOnly) {
  TestRuntime t;
  auto user = std::make_shared<UserInfo>("me");
  UserInfo::Me::SetUser(user);
  auto rex = std::make_shared<AvatarDef>();
  rex->defID = "301";
  rex->isDino_ = true;
  auto fox = std::make_shared<AvatarDef>();
  fox->defID = "302";
  auto avatar = std::make_shared<AvatarInfo>(1);
  avatar->def = fox;
  user->CurrentAvInfo = avatar;
  GameObject::Create("Avatar")->AddComponent<Avatar_Local>();

  auto* calendars = GameObject::Create("Calendars")->AddComponent<CalendarChartData>();
  calendars->SetInstance();
  auto season = std::make_shared<CalendarDef>();
  season->defID = "28151";
  season->dateType = CalendarDefEDate::EVERYDAY;
  calendars->CacheDef(season);
  auto* levels = GameObject::Create("Levels")->AddComponent<LevelChartData>();
  levels->SetInstance();
  auto swamp = std::make_shared<LevelDef>();
  swamp->defID = "37842";
  // The level is tied to its opening times only through this calendar ID. The cases below change
  // the season object itself, so the cached def has to be the same object.
  swamp->calendarRef = "28151";
  levels->CacheDef(swamp);

  GameObject* holder = GameObject::Create("DinoSwitch");
  holder->SetActive(false);
  GameObject* dinoOnly = GameObject::Create("DinoOnly");
  GameObject* others = GameObject::Create("Others");
  auto* sw = holder->AddComponent<DinoEnabler>();
  // The null entry checks that an empty slot in the list does not stop the switch.
  sw->_dinoEnabledGameObjects = {dinoOnly, nullptr};
  sw->_dinoDisabledGameObjects = {others};
  std::vector<std::string> events;
  sw->_onEnabledEvent = {[&] { events.push_back("on"); }};
  sw->_onDisabledEvent = {[&] { events.push_back("off"); }};

  // The dinosaur set is shown when the avatar is a dinosaur and no known level is closed. A level
  // ID that finds no def leaves the decision to the avatar alone.
  struct Case {
    const char* name;
    bool dino;
    const char* level;
    bool levelOpen;
    bool dinoShown;
  } cases[] = {
      {"not a dinosaur", false, "", true, false},
      {"a dinosaur", true, "", true, true},
      {"a dinosaur, its level open", true, "37842", true, true},
      {"a dinosaur, its level closed", true, "37842", false, false},
      {"a level id without a def does not decide", true, "99999", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    avatar->def = c.dino ? rex : fox;
    sw->levelDefId = c.level;
    // The date type decides whether the level is open; the range set on the next line matters only
    // to the rows with type RANGE.
    season->dateType = c.levelOpen ? CalendarDefEDate::EVERYDAY : CalendarDefEDate::RANGE;
    season->SetRange(1, 2);
    events.clear();
    holder->SetActive(true);
    sw->MOnEnable();  // no manager here: its managed enable by hand
    EXPECT_EQ(dinoOnly->activeSelf(), c.dinoShown);
    EXPECT_EQ(others->activeSelf(), !c.dinoShown);
    // Comparing the whole list also proves that the opposite event did not fire and that this one
    // fired once.
    EXPECT_EQ(events, std::vector<std::string>{c.dinoShown ? "on" : "off"});

    // Turning into the other kind while enabled changes nothing until the next enable.
    avatar->def = c.dino ? fox : rex;
    t.Frames(2);
    EXPECT_EQ(dinoOnly->activeSelf(), c.dinoShown);
    EXPECT_EQ(events.size(), 1u);
    // Switching off lets the next row begin with a real change from inactive to active.
    holder->SetActive(false);
  }
  // The current user is static and would otherwise stay set for the tests that run later.
  UserInfo::Me::SetUser(nullptr);
}

}  // namespace
