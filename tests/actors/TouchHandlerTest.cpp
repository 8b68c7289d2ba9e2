// The live-touch tracker: records kept per finger across frames, new and released events, the
// mouse as finger -1 off mobile platforms, drag and pinch in units of the screen height, and the
// screen-size multiplier of global "98002".
#include "actors/thirdperson/TouchHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/charts/GlobalChartData.h"
#include "data/defs/GlobalDef.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Input;
using Engine::Vector2;
using Tracker = TouchHandler::TouchHandler<TouchHandler::StoredTouch>;
using Record = Tracker::Record;

// Settings under which size maps linearly to a multiplier: 4 inches give 1, 10 give 4, so 7 inches
// give 1 + 3 * (7 - 4) / 6 = 2.5.
constexpr const char* kMultiplierJson =
    R"({"screenSizeMultiplier": {"minScreenSizeInches": 4, "maxScreenSizeInches": 10, "minMultiplier": 1, "maxMultiplier": 4}})";

Engine::RuntimeOptions Screen(int width, int height, float dpi, Engine::RuntimePlatform platform) {
  Engine::RuntimeOptions options;
  options.device.screenWidth = width;
  options.device.screenHeight = height;
  options.device.screenDpi = dpi;
  options.device.platform = platform;
  return options;
}

// A runtime with a camera on the whole screen and, when given, "98002" in the global chart.
class TrackerScene {
 public:
  // The runtime `t` is built in the initialiser list because the body already creates game objects
  // in it. Passing null for touchSettings leaves "98002" out of the chart, which is a case of its
  // own and not the same as an empty JSON object.
  explicit TrackerScene(Engine::RuntimeOptions options, const char* touchSettings = nullptr)
      : t(1.0 / 60.0, std::move(options)) {
    // Loaded settings are static and shared by all trackers, so each scene starts by clearing
    // them; otherwise a multiplier loaded by an earlier test would still apply here. The
    // destructor clears them again for whatever runs next.
    Tracker::ResetSettings();
    camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    globals = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals->SetInstance();
    if (touchSettings) SetSettings(touchSettings);
  }
  ~TrackerScene() { Tracker::ResetSettings(); }

  // Can be called again in mid-test to put a new def under the same id. That changes the chart,
  // not settings a tracker has already loaded.
  void SetSettings(const std::string& json) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = "98002";
    def->stringValue = json;
    globals->CacheDef(def);
  }
  // One frame, then the tracker's update.
  const Tracker::List& Step(Tracker& tracker) {
    // The frame has to run before the update, so that the tracker reads the touches and mouse
    // state set since the last step.
    t.Frames(1);
    return tracker.UpdateTouches();
  }

  TestRuntime t;
  Engine::Camera* camera = nullptr;
  GlobalChartData* globals = nullptr;
};

// Event log of one tracker: "+<finger>" for new, "-<finger>" for released.
struct Events {
  // The handlers hold `this` and are not removed, so the log must stay in place and outlive any
  // update of the tracker. The mouse, finger -1, logs as "+-1" and "--1".
  explicit Events(Tracker& tracker) {
    tracker.OnNewTouch.Add([this](const Record& r) { seen.push_back("+" + std::to_string(r->touch.fingerId)); });
    tracker.OnTouchReleased.Add([this](const Record& r) { seen.push_back("-" + std::to_string(r->touch.fingerId)); });
  }
  std::vector<std::string> seen;
};

std::vector<int> Fingers(const Tracker::List& list) {
  std::vector<int> out;
  for (const Record& r : list) out.push_back(r->touch.fingerId);
  return out;
}

// Both cases move a quarter of the height, 180 / 720 and 320 / 1280, and expect 0.25. The portrait
// case would fail if the drag were divided by the width or by the longer side of a landscape
// screen.
TEST(TouchHandlerTest, DragIsMeasuredInScreenHeightsWhateverTheScreenShape) {
  struct Case {
    int width, height;
    float startX, startY, quarter;  // the middle of the screen, a quarter of its height
  };
  for (const Case c : {Case{1280, 720, 640, 360, 180}, Case{720, 1280, 360, 640, 320}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    TrackerScene scene(Screen(c.width, c.height, 200, Engine::RuntimePlatform::Android));
    // The flags after the camera are, in order: automatic previous positions, tracking the mouse,
    // and using the screen-size multiplier.
    Tracker tracker(scene.camera, true, false, true);
    EXPECT_FLOAT_EQ(tracker.ScreenSizeMultiplier(), 1) << "no 98002: no multiplier";
    Input::BeginTouch(3, {c.startX, c.startY});
    // This step creates the record at the starting point; without it the move would merge into the
    // first contact and there would be no drag to measure.
    scene.Step(tracker);
    Input::MoveTouch(3, {c.startX, c.startY + c.quarter});
    scene.Step(tracker);
    const Vector2 drag = tracker.GetDrag();
    EXPECT_NEAR(drag.x, 0, 1e-6);
    EXPECT_NEAR(drag.y, 0.25f, 1e-6);
  }
}

TEST(TouchHandlerTest, RecordsPersistPerFingerAndEventsComeOncePerTouch) {
  TrackerScene scene(Screen(1280, 720, 200, Engine::RuntimePlatform::Android));
  Tracker tracker(scene.camera, true, false, false);
  Events events(tracker);

  Input::BeginTouch(1, {100, 100});
  Input::BeginTouch(2, {300, 100});
  ASSERT_EQ(Fingers(scene.Step(tracker)), (std::vector<int>{1, 2}));
  const Record first = tracker.CurrentTouches()[0];
  for (int i = 0; i < 5; ++i) scene.Step(tracker);
  // Compares the record pointers, so a new record with equal contents would fail.
  EXPECT_EQ(tracker.CurrentTouches()[0], first) << "a finger held still keeps its record";
  EXPECT_EQ(events.seen, (std::vector<std::string>{"+1", "+2"})) << "and raises nothing more";
  // With automatic previous positions the drag covers the last update alone, so a still finger
  // reads zero.
  EXPECT_EQ(tracker.GetDrag(), Vector2(0, 0));

  // Spreading: 200 px apart, then 560 px on a 720 px high screen.
  Input::MoveTouch(1, {0, 100});
  Input::MoveTouch(2, {560, 100});
  scene.Step(tracker);
  // The distance grows by 560 - 200 = 360 px, which gives 0.5; spreading counts as positive.
  EXPECT_NEAR(tracker.GetPinch(), 360.0f / 720.0f, 1e-6);

  // A touch that begins and ends between two updates raises nothing; an ended one is released.
  Input::BeginTouch(7, {50, 50});
  Input::EndTouch(7);
  Input::EndTouch(1);
  EXPECT_EQ(Fingers(scene.Step(tracker)), (std::vector<int>{2}));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"+1", "+2", "-1"}));
  EXPECT_EQ(tracker.GetPinch(), 0) << "one held touch";
  EXPECT_EQ(tracker.GetTwoFingerDrag(), Vector2(0, 0));

  // AddTouch of a held finger moves it to the end instead of adding a second record.
  Input::BeginTouch(4, {10, 10});
  scene.Step(tracker);
  // The list is {2, 4} here, so adding finger 2 again gives {4, 2}.
  tracker.AddTouch(tracker.CurrentTouches()[0]);
  EXPECT_EQ(Fingers(tracker.CurrentTouches()), (std::vector<int>{4, 2}));

  Input::EndTouch(2);
  Input::EndTouch(4);
  scene.Step(tracker);
  EXPECT_TRUE(tracker.CurrentTouches().empty());
  EXPECT_EQ(tracker.GetDrag(), Vector2(0, 0));
  EXPECT_EQ(tracker.GetPinch(), 0);
  // With no touch held the ray is all zeros; its direction is no usable direction, so a caller has
  // to check for touches first.
  const Engine::Ray ray = tracker.GetTouchRay();
  EXPECT_EQ(ray.origin, Engine::Vector3(0, 0, 0));
  EXPECT_EQ(ray.direction, Engine::Vector3(0, 0, 0));
}

TEST(TouchHandlerTest, WithoutAutomaticPreviousPositionsDragRunsFromTheFirstContact) {
  TrackerScene scene(Screen(1280, 720, 200, Engine::RuntimePlatform::Android));
  Tracker tracker(scene.camera, false, false, false);
  Input::BeginTouch(0, {640, 360});
  scene.Step(tracker);
  Input::MoveTouch(0, {640, 432});
  scene.Step(tracker);
  Input::MoveTouch(0, {640, 504});
  scene.Step(tracker);
  // The drag sums both moves: (504 - 360) / 720 = 0.2. Measured from the previous update it would
  // be 0.1.
  EXPECT_NEAR(tracker.GetDrag().y, 0.2f, 1e-6);
}

TEST(TouchHandlerTest, TheMouseIsFingerMinusOneAfterTheTouchesOnlyOffMobilePlatforms) {
  {
    TrackerScene scene(Screen(1280, 720, 200, Engine::RuntimePlatform::LinuxPlayer));
    Tracker tracker(scene.camera, false, true, false);
    Events events(tracker);
    Input::SetMouseButton(0, false);
    scene.Step(tracker);
    EXPECT_TRUE(events.seen.empty()) << "releasing the mouse with no mouse record";
    Input::SetMousePosition({200, 200});
    Input::SetMouseButton(0, true);
    Input::BeginTouch(5, {600, 300});
    // The mouse was pressed before finger 5 began, yet its record comes last.
    EXPECT_EQ(Fingers(scene.Step(tracker)), (std::vector<int>{5, -1}));
    Input::MoveMouse({0, 72});
    scene.Step(tracker);
    // Index 1 is the mouse record. MoveMouse takes an offset, so the drag is 72 / 720 = 0.1.
    EXPECT_NEAR(tracker.GetDrag(tracker.CurrentTouches()[1].get()).y, 0.1f, 1e-6);
    Input::SetMouseButton(0, false);
    EXPECT_EQ(Fingers(scene.Step(tracker)), (std::vector<int>{5}));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"+5", "+-1", "--1"}));
  }
  TrackerScene scene(Screen(1280, 720, 200, Engine::RuntimePlatform::Android));
  Tracker tracker(scene.camera, false, true, false);
  Input::SetMouseButton(0, true);
  EXPECT_TRUE(scene.Step(tracker).empty()) << "a mobile platform ignores the mouse";
  // Input is static, so the button is let go here and not left pressed for later code.
  Input::SetMouseButton(0, false);
}

// At 200 dpi the 1600x1200 screen is 8 by 6 inches. The expected 7 is the mean of the two sides,
// not the 10-inch diagonal, which would give 4.
TEST(TouchHandlerTest, ScreenSizeMultiplier) {
  struct Case {
    const char* what;
    const char* json;  // null: no def
    float dpi;
    float multiplier;
  };
  const std::vector<Case> cases = {
      {"7 inches between 4 and 10", kMultiplierJson, 200, 2.5f},
      {"no def", nullptr, 200, 1},
      {"no dpi: the largest screen", kMultiplierJson, 0, 4},
      {"equal bounds: the smaller multiplier",
       R"({"screenSizeMultiplier": {"minScreenSizeInches": 5, "maxScreenSizeInches": 5, "minMultiplier": 1.5, "maxMultiplier": 4}})",
       200, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrackerScene scene(Screen(1600, 1200, c.dpi, Engine::RuntimePlatform::Android), c.json);
    Tracker tracker(scene.camera, true, false, true);
    EXPECT_FLOAT_EQ(tracker.ScreenSizeMultiplier(), c.multiplier);
    // Built after a tracker that has loaded the settings, so this shows that the flag decides, not
    // whether settings exist.
    Tracker plain(scene.camera, true, false, false);
    EXPECT_FLOAT_EQ(plain.ScreenSizeMultiplier(), 1) << "a tracker that does not ask for it";
  }
  {
    TrackerScene scene(Screen(1600, 1200, 200, Engine::RuntimePlatform::Android),
                       R"({"screenSizeMultiplier": {"minScreenSizeInches": 5, "maxScreenSizeInches": 5}})");
    Tracker tracker(scene.camera, true, false, true);
    // The bounds leave a zero range to interpolate over; the tracker logs this once.
    EXPECT_EQ(scene.t.log().Count("has equal screen-size bounds"), 1u);
  }

  // The same quarter-height move with the multiplier.
  TrackerScene scene(Screen(1600, 1200, 200, Engine::RuntimePlatform::Android), kMultiplierJson);
  Tracker tracker(scene.camera, true, false, true);
  Input::BeginTouch(0, {800, 600});
  scene.Step(tracker);
  Input::MoveTouch(0, {800, 900});
  scene.Step(tracker);
  // 300 / 1200 = 0.25 of the height, times 2.5.
  EXPECT_NEAR(tracker.GetDrag().y, 0.625f, 1e-6);
}

TEST(TouchHandlerTest, MissingSettingsAreReadAgainAtTheNextConstruction) {
  TrackerScene scene(Screen(1600, 1200, 200, Engine::RuntimePlatform::Android));
  Tracker before(scene.camera, true, false, true);
  // A missing def is not remembered as a result, which is what lets the next tracker look again.
  EXPECT_FALSE(Tracker::Settings().has_value());
  scene.SetSettings(kMultiplierJson);
  Tracker after(scene.camera, true, false, true);
  EXPECT_FLOAT_EQ(after.ScreenSizeMultiplier(), 2.5f);
  // The chart now holds an empty def, but the settings loaded by `after` win until ResetSettings
  // is called.
  scene.SetSettings("{}");
  Tracker kept(scene.camera, true, false, true);
  EXPECT_FLOAT_EQ(kept.ScreenSizeMultiplier(), 2.5f) << "loaded settings are kept for the run";
}

}  // namespace
