/*
 * Feeds made-up device input to the engine and checks what a game reads back frame by frame. Input
 * arrives either through direct Input setters or through InputScript, whose lines hold a time in
 * seconds, a kind and its arguments; Parse logs and skips bad lines, and Start lets the rest run
 * as their time comes. Changes become visible at the next frame, so tests set input first, call
 * Frames, then read. The later tests use script lines to press buttons, hold widgets, touch
 * objects shown by the camera and type into text inputs.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/Camera.h"
#include "engine/DevicePermissions.h"
#include "engine/GameObject.h"
#include "engine/InputScript.h"
#include "engine/NativeDialog.h"
#include "engine/Screen.h"
#include "engine/SystemKeyboard.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UIEventListener.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Input;
using Engine::InputScript;
using Engine::Vector3;

void ExpectVector(Vector3 got, Vector3 want) {
  // Compared one by one, so that a failure names the component that differs.
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
}

TEST(InputTest, ScriptedAccelerationShowsFromTheFirstFrameAtOrAfterItsTime) {
  TestRuntime t;  // 1/60 s per frame
  InputScript::Parse("1.0 accel 0.2 0 -0.98\n").Start();
  ExpectVector(Input::acceleration(), {0, 0, -1});  // lying face up until told otherwise
  // 59 frames of 1/60 s end at about 0.983 s, just short of the line's time.
  t.Frames(59);
  ASSERT_LT(Engine::Time::realtimeSinceStartupAsDouble(), 1.0);
  ExpectVector(Input::acceleration(), {0, 0, -1});
  EXPECT_EQ(Input::accelerationEventCount(), 0);
  t.Frames(1);
  ExpectVector(Input::acceleration(), {0.2f, 0, -0.98f});
  // The event belongs to the one frame in which the sample arrived; the acceleration itself stays
  // as it was last set.
  ASSERT_EQ(Input::accelerationEventCount(), 1);
  ExpectVector(Input::accelerationEvents()[0].acceleration, {0.2f, 0, -0.98f});
  t.Frames(1);
  ExpectVector(Input::acceleration(), {0.2f, 0, -0.98f});
  EXPECT_EQ(Input::accelerationEventCount(), 0);
}

TEST(InputTest, MalformedScriptLinesAreReportedWithTheirNumberAndTheRestRuns) {
  TestRuntime t;
  // Comments and blank lines are skipped but still counted, so the good line is number 12. It ends
  // in a carriage return as well, which must not spoil its last number.
  const InputScript script = InputScript::Parse(
      "# a comment\n"
      "\n"
      "0.0 accel 1 2\n"
      "zero accel 1 2 3\n"
      "0.0 wobble\n"
      "0.0 gyro sideways\n"
      "0.0 permission android.permission.CAMERA maybe\n"
      "0.0 dialog -2\n"
      "0.0 mouse move 1 nan\n"
      "0.0 keyboard height -3\n"
      "0.0\n"
      "0.0 accel 0 1 0\r\n",
      "script");
  EXPECT_EQ(script.errorCount(), 9u);
  ASSERT_EQ(script.commands().size(), 1u);
  EXPECT_EQ(script.commands()[0].line, 12);
  const std::vector<std::string> want = {
      "script line 3: expected 3 arguments after \"accel\": 0.0 accel 1 2",
      "script line 4: bad time \"zero\": zero accel 1 2 3",
      "script line 5: unknown kind \"wobble\": 0.0 wobble",
      "script line 6: unknown gyro state \"sideways\": 0.0 gyro sideways",
      "script line 7: expected granted, denied or never: 0.0 permission android.permission.CAMERA maybe",
      "script line 8: bad button index: 0.0 dialog -2",
      "script line 9: bad number: 0.0 mouse move 1 nan",
      "script line 10: bad height: 0.0 keyboard height -3",
      "script line 11: missing kind: 0.0",
  };
  // Each bad line is reported exactly once, as an error, with its own text at the end.
  for (const std::string& line : want) EXPECT_EQ(t.log().Count(line, Engine::LogLevel::Error), 1u) << line << "\n" << t.log().Dump();
  // The one good command still runs although nine others were refused.
  script.Start();
  t.Frames(1);
  ExpectVector(Input::acceleration(), {0, 1, 0});

  // A script that cannot be read logs the failure and can still be started; the frame below must
  // pass without trouble.
  InputScript::Load(t.dataRoot() / "missing.txt").Start();
  EXPECT_TRUE(t.log().Contains("input script: cannot read")) << t.log().Dump();
  t.Frames(1);
}

TEST(InputTest, ScriptLinesDriveTheGyroscopeMouseKeysKeyboardPermissionsAndDialogs) {
  // Frames of 0.25 s, so the first runs the lines at 0.25 and the second those at 0.5.
  TestRuntime t(0.25);
  std::vector<int> dialogAnswers;
  // The dialog, the permission request and the keyboard are opened before the script runs, so that
  // its lines have something to answer.
  Engine::NativeDialog::Show("Missing Permission", "needs storage", {"OK"}, [&](int b) { dialogAnswers.push_back(b); });
  std::vector<Engine::PermissionAnswer> camera;
  Engine::DevicePermissions::Request({"android.permission.CAMERA"}, [&](const auto& results) {
    camera.push_back(results[0].answer);
  });
  Engine::SystemKeyboard::Open("");
  InputScript::Parse(
      "0.25 gyro on\n"
      "0.25 gyro rate 0.1 0.2 0.3\n"
      "0.25 mouse move 10 -4\n"
      "0.25 key down left\n"
      "0.25 keyboard height 310\n"
      "0.25 keyboard type hello there\n"
      "0.25 permission android.permission.CAMERA never\n"
      "0.25 dialog 0\n"
      "0.5 mouse absent\n"
      "0.5 key up left\n"
      "0.5 keyboard done\n")
      .Start();
  t.Frames(1);
  EXPECT_TRUE(Input::gyroEnabled());
  ExpectVector(Input::gyroRotationRate(), {0.1f, 0.2f, 0.3f});
  EXPECT_FLOAT_EQ(Input::mouseDelta().x, 10);
  // The mouse axes are a tenth of the movement: 10 gives 1.0 and -4 gives -0.4.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -0.4f);
  EXPECT_TRUE(Input::GetKeyDown("left"));
  // The left arrow key also drives the horizontal axis, to -1.
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(Engine::SystemKeyboard::area().height, 310);
  EXPECT_EQ(Engine::SystemKeyboard::text(), "hello there");
  // The word "never" in the script stands for a refusal that is final.
  EXPECT_EQ(camera, std::vector<Engine::PermissionAnswer>{Engine::PermissionAnswer::DeniedForGood});
  EXPECT_EQ(dialogAnswers, std::vector<int>{0});
  t.Frames(1);
  EXPECT_FALSE(Input::mousePresent());
  // Movement counts for one frame only, and no new move came in this one.
  EXPECT_FLOAT_EQ(Input::mouseDelta().x, 0);
  EXPECT_TRUE(Input::GetKeyUp("left"));
  EXPECT_EQ(Engine::SystemKeyboard::status(), Engine::SystemKeyboard::Status::Done);
}

TEST(InputTest, KeyAxesMoveBySensitivityReturnByGravityAndSnapOnAFlip) {
  Engine::RuntimeOptions o;
  // Settings are given by axis name and replace that axis's defaults; they must be in the options
  // before the runtime is made.
  o.settings["input.axis.Horizontal.sensitivity"] = "2";
  o.settings["input.axis.Horizontal.gravity"] = "4";
  o.settings["input.axis.Vertical.snap"] = "false";
  // The vertical value of 0.3 below lies outside this dead zone and so is reported in full.
  o.settings["input.axis.Vertical.dead"] = "0.25";
  TestRuntime t(0.1, o);
  // One frame of key changes and the axis values expected after it. Values carry over from row to
  // row, so the rows only make sense in this order.
  struct Step {
    const char* press;    // key pressed before the frame ("" for none)
    const char* release;  // key released before the frame
    float horizontal;     // GetAxis after the frame
    float vertical;
  };
  const std::vector<Step> steps = {
      {"right", "", 0.2f, 0},    // 2 per second over 0.1 s
      {"", "", 0.4f, 0},
      {"a", "right", -0.2f, 0},  // snap: 0 first, then toward -1
      {"", "a", 0.0f, 0},        // gravity 4: back to 0, not past it
      {"up", "", 0, 0.3f},       // default sensitivity 3
      {"s", "up", 0, 0.0f},      // no snap: 0.3 - 0.3
      {"", "", 0, -0.3f},
      {"", "", 0, -0.6f},
  };
  Input::GetAxis("Horizontal");  // the input exists before the first frame
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    // An empty string means no key. The press is applied before the release, so in the third row
    // both keys change within the same frame.
    if (*steps[i].press) Input::SetKey(steps[i].press, true);
    if (*steps[i].release) Input::SetKey(steps[i].release, false);
    t.Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), steps[i].horizontal, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), steps[i].vertical, 1e-5f);
  }
  // The raw axis follows the held key at once, while the smoothed one has only reached -0.6.
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
  // Read twice on purpose: an unknown axis gives 0 each time but is logged only once.
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(t.log().Count("Input: axis \"Jump\" is not set up", Engine::LogLevel::Error), 1u);
}

TEST(InputTest, TheGyroscopeReadsNothingWhileOffOrMissing) {
  TestRuntime t;
  // The rate is kept while the gyroscope is off but reads as zero; switching it on reveals the
  // stored value.
  Input::SetGyroRotationRate({1, 2, 3});
  ExpectVector(Input::gyroRotationRate(), {0, 0, 0});
  Input::SetGyroEnabled(true);
  ExpectVector(Input::gyroRotationRate(), {1, 2, 3});
  // Losing the device also switches it off, and it cannot be switched on again while unsupported.
  Input::SetGyroSupported(false);
  EXPECT_FALSE(Input::gyroEnabled());
  Input::SetGyroEnabled(true);
  EXPECT_FALSE(Input::gyroEnabled());
  // Without a gyroscope the attitude is no rotation, whose w is 1.
  EXPECT_FLOAT_EQ(Input::gyroAttitude().w, 1.0f);
}

TEST(InputTest, AccelerationEventsKeepEverySampleOfTheFrameWithItsTime) {
  TestRuntime t(0.1);
  t.Frames(1);
  Input::SetAcceleration({0, 0, -1});
  // Moves the clock between two samples with no frame in between, so both belong to the next
  // frame.
  t.clock().Advance(0.05);
  Input::SetAcceleration({0.1f, 0, -1});
  t.Frames(1);
  ASSERT_EQ(Input::accelerationEventCount(), 2);
  EXPECT_NEAR(Input::accelerationEvents()[0].deltaTime, 0.1f, 1e-6f);
  // The time since the sample before, 0.05 s, and not the length of a frame.
  EXPECT_NEAR(Input::accelerationEvents()[1].deltaTime, 0.05f, 1e-6f);
  // With several samples in a frame the last one is the current value.
  ExpectVector(Input::acceleration(), {0.1f, 0, -1});
}

TEST(InputTest, AKeyTappedBetweenFramesReadsDownAndUpInTheNextFrame) {
  TestRuntime t;
  Input::SetKey("space", true);
  // Down and up are remembered apart from the held state; otherwise a tap shorter than a frame
  // would leave no trace.
  Input::SetKey("space", false);
  Input::SetKey("w", true);
  t.Frames(1);
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKeyUp("space"));
  EXPECT_FALSE(Input::GetKey("space"));
  EXPECT_TRUE(Input::GetKey("w"));
  // One frame later the down and up marks are gone, and only the held "w" still reads as pressed.
  t.Frames(1);
  EXPECT_FALSE(Input::GetKeyDown("space"));
  EXPECT_FALSE(Input::GetKeyUp("space"));
  EXPECT_FALSE(Input::GetKeyDown("w"));
  EXPECT_TRUE(Input::GetKey("w"));
}

TEST(InputTest, MouseButtonsReadDownAndUpForTheFrameOfTheirChange) {
  TestRuntime t;
  Input::SetMouseButton(0, true);
  Input::SetMouseButton(0, false);
  Input::SetMouseButton(1, true);
  t.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "a click between frames is down and up";
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // The button is already down, so this must not count as a new press.
  Input::SetMouseButton(1, true);
  t.Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(1)) << "pressing a held button again";
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(1));
  Input::SetMouseButton(1, false);
  // Button 2 was never pressed, so there is no change to report.
  Input::SetMouseButton(2, false);
  t.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButtonUp(2)) << "releasing a button that was not down";
}

}  // namespace

namespace {

// One row of the touch table. Fingers stay down from row to row, so each row builds on the ones
// before.
struct InputTouchFrame {
  const char* script;  // lines fed before the frame ("" for none)
  // Expected touches after the frame: finger, phase, position x, y, delta x.
  std::vector<std::tuple<int, Input::TouchPhase, float, float, float>> touches;
};

TEST(InputTest, TouchesMoveThroughTheirPhasesAndLeaveOneFrameAfterEnding) {
  using P = Input::TouchPhase;
  TestRuntime t;
  // In the second row two moves fall in one frame and are joined: finger 0 goes from 100 to 130, a
  // delta of 30. In the fourth both fingers end where they last were, and the move of finger 7,
  // which never went down, is ignored. In the last row the ended touches are gone.
  const std::vector<InputTouchFrame> frames = {
      {"0 touch down 0 100 200", {{0, P::Began, 100, 200, 0}}},
      {"0 touch move 0 110 200\n0 touch move 0 130 210\n0 touch down 1 5 5",
       {{0, P::Moved, 130, 210, 30}, {1, P::Began, 5, 5, 0}}},
      {"", {{0, P::Stationary, 130, 210, 0}, {1, P::Stationary, 5, 5, 0}}},
      {"0 touch up 0\n0 touch cancel 1\n0 touch move 7 1 1", {{0, P::Ended, 130, 210, 0}, {1, P::Canceled, 5, 5, 0}}},
      {"", {}},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    const InputScript script = InputScript::Parse(frames[i].script);
    ASSERT_EQ(script.errorCount(), 0u);
    // Applied by hand instead of through Start, so that every line takes effect just before this
    // frame whatever the clock says.
    for (const auto& c : script.commands()) c.apply();
    t.Frames(1);
    ASSERT_EQ(Input::touches().size(), frames[i].touches.size());
    EXPECT_EQ(Input::touchCount(), static_cast<int>(frames[i].touches.size()));
    for (size_t k = 0; k < frames[i].touches.size(); ++k) {
      const auto& [finger, phase, x, y, dx] = frames[i].touches[k];
      const Input::Touch got = Input::GetTouch(static_cast<int>(k));
      EXPECT_EQ(got.fingerId, finger);
      EXPECT_EQ(got.phase, phase);
      EXPECT_FLOAT_EQ(got.position.x, x);
      EXPECT_FLOAT_EQ(got.position.y, y);
      EXPECT_FLOAT_EQ(got.deltaPosition.x, dx);
    }
  }
  // No touches are left, so the index is out of range and the answer is a cancelled touch.
  EXPECT_EQ(Input::GetTouch(0).phase, Input::TouchPhase::Canceled);
}

TEST(InputTest, TypedTextScrollAndPointerPositionLastOneFrame) {
  TestRuntime t;
  // Four lines are malformed: the key name of two words, the negative finger number, the unknown
  // "lift" and the text line without text. The two spaces inside the typed text must survive.
  const InputScript script = InputScript::Parse(
      "0 text hi  there\n"
      "0 mouse scroll 0.5\n"
      "0 mouse at 40 30\n"
      "0 key down left shift\n"  // a key name of two words is malformed
      "0 key down shift\n"
      "0 touch down -1 0 0\n"
      "0 touch lift 0\n"
      "0 text\n");
  EXPECT_EQ(script.errorCount(), 4u);
  Input::SetKey("right shift", true);
  script.Start();
  t.Frames(1);
  EXPECT_EQ(Input::inputString(), "hi  there");
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.5f);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 40);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 30);
  EXPECT_TRUE(Input::shift());
  t.Frames(1);
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  // The pointer stays where it was put, while typed text and scrolling are cleared after their
  // frame.
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 40);
}

}  // namespace

namespace {

TEST(InputTest, APressLineClicksTheFirstActiveEnabledButtonOfThatName) {
  TestRuntime t(0.25);
  std::vector<std::string> clicks;
  // Makes a button that notes its tag when clicked; the tag tells apart buttons that share a name.
  auto button = [&](const char* name, const char* tag, bool active, bool enabled) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    auto* b = go->AddComponent<Engine::UIButton>();
    b->isEnabled = enabled;
    b->onClick.Add([&clicks, tag] { clicks.push_back(tag); });
    go->SetActive(active);
  };
  button("btn_Play", "hidden", false, true);
  button("btn_Play", "disabled", true, false);
  button("btn_Play", "shown", true, true);
  button("btn_Other", "other", true, true);
  // With frames of 0.25 s, lines at 0.3 run in the second frame, at 0.5, and the line at 0.8 runs
  // in the fourth, at 1.0.
  InputScript::Parse("0.3 press btn_Play\n0.3 press btn_Missing\n0.8 press btn_Play\n").Start();
  t.Frames(1);
  EXPECT_TRUE(clicks.empty());
  t.Frames(1);
  // The hidden and the disabled button come first in order but are passed over.
  EXPECT_EQ(clicks, (std::vector<std::string>{"shown"}));
  // A press that finds no button is logged, and the later line still runs.
  EXPECT_TRUE(t.log().Contains("input script: no active button named btn_Missing to press")) << t.log().Dump();
  t.Frames(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"shown", "shown"}));
  // A name is required, and a second word has to be a number.
  EXPECT_EQ(InputScript::Parse("0 press\n0 press a b\n").errorCount(), 2u);
}

// "press NAME N" counts only the active, enabled buttons of the name, in hierarchy order.
TEST(InputTest, APressLineWithANumberClicksThatButtonOfTheName) {
  TestRuntime t(0.25);
  std::vector<std::string> clicks;
  Engine::GameObject* grid = Engine::GameObject::Create("grid");
  for (const auto& [tag, active] : std::vector<std::pair<std::string, bool>>{
           {"first", true}, {"hidden", false}, {"second", true}, {"third", true}}) {
    Engine::GameObject* tile = Engine::GameObject::Create("btn_PlayGame");
    tile->transform()->SetParent(grid->transform(), false);
    tile->AddComponent<Engine::UIButton>()->onClick.Add([&clicks, tag] { clicks.push_back(tag); });
    // Switched off only after its click handler is in place, so a wrong click on the hidden tile
    // would show.
    tile->SetActive(active);
  }
  // Counting starts at 1 and skips the hidden tile: first is 1, second is 2, third is 3. Number 4
  // is past the end, so it is logged and clicks nothing.
  InputScript::Parse("0 press btn_PlayGame 2\n0 press btn_PlayGame 4\n0 press btn_PlayGame 1\n").Start();
  t.Frames(1);
  // Clicks come in the order of the script lines, not of the tiles.
  EXPECT_EQ(clicks, (std::vector<std::string>{"second", "first"}));
  EXPECT_TRUE(t.log().Contains("input script: no active button 4 named btn_PlayGame to press")) << t.log().Dump();
  // Zero, a negative number, a word and an extra argument are refused when the script is read.
  EXPECT_EQ(InputScript::Parse("0 press a 0\n0 press a -1\n0 press a x\n0 press a 1 2\n").errorCount(), 4u);
}

// "hold NAME" begins a press on the named listener's object and points the kit at it until
// "release NAME" ends it; the kit then points where it did before, so later touches fall through.
TEST(InputTest, AHoldLinePressesAWidgetUntilItsReleaseLine) {
  TestRuntime t(0.25);
  std::vector<std::string> presses;
  // Makes an object whose listener notes each press and release; an inactive one adds "hidden" to
  // its notes, so that a press on the wrong object shows.
  auto widget = [&](const char* name, bool active) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    Engine::UIEventListener::Get(go)->onPress.Add([&presses, name, active](Engine::GameObject*, bool down) {
      presses.push_back(std::string(active ? "" : "hidden ") + name + (down ? " down" : " up"));
    });
    go->SetActive(active);
    return go;
  };
  // The inactive widget of the same name is made first, so the hold must choose by being active
  // and not by order.
  widget("LaunchButton", false);
  Engine::GameObject* shown = widget("LaunchButton", true);
  const InputScript script =
      InputScript::Parse("0.3 hold LaunchButton\n0.8 release LaunchButton\n0.8 hold Missing\n");
  ASSERT_EQ(script.errorCount(), 0u);
  script.Start();
  // The second frame ends at 0.5, past the hold at 0.3 but before the release at 0.8.
  t.Frames(2);
  EXPECT_EQ(presses, (std::vector<std::string>{"LaunchButton down"}));
  EXPECT_EQ(Engine::WidgetKit::hoveredObject(), shown);
  // The release runs in the fourth frame, together with the hold that finds no widget.
  t.Frames(2);
  EXPECT_EQ(presses, (std::vector<std::string>{"LaunchButton down", "LaunchButton up"}));
  // Nothing was pointed at before the hold, so the release goes back to null.
  EXPECT_EQ(Engine::WidgetKit::hoveredObject(), nullptr);
  EXPECT_TRUE(t.log().Contains("input script: no active widget named Missing to hold")) << t.log().Dump();
  EXPECT_EQ(InputScript::Parse("0 hold\n0 release a b\n").errorCount(), 2u);
}

// "touch on ID NAME" puts the finger where the main camera shows the object (the name is the rest
// of the line, spaces included); an object behind the camera, or none of that name, is not touched.
TEST(InputTest, ATouchOnAnObjectGoesDownWhereTheMainCameraShowsIt) {
  TestRuntime t(0.25);
  // A fixed size makes the expected positions known: the middle is (400, 300).
  Engine::Screen::SetSize(800, 600);
  Engine::GameObject* cam = Engine::GameObject::Create("cam");
  // The tag makes this the camera that the touch lines look through.
  cam->SetTag("MainCamera");
  cam->AddComponent<Engine::Camera>();
  // Straight ahead on the view axis, so it appears in the middle of the screen.
  Engine::GameObject::Create("Ahead")->transform()->SetPosition({0, 0, 10});
  Engine::GameObject::Create("Behind")->transform()->SetPosition({0, 0, -10});
  // Five units to the right at the same depth, so it appears in the right half.
  Engine::GameObject::Create("Two Words Right")->transform()->SetPosition({5, 0, 10});
  const InputScript script = InputScript::Parse(
      "0 touch on 0 Ahead\n0 touch on 1 Behind\n0 touch on 2 Missing\n0 touch on 3 Two Words Right\n"
      "0 touch on 4 Two Words\n");
  ASSERT_EQ(script.errorCount(), 0u);
  script.Start();
  t.Frames(1);
  // Only fingers 0 and 3 land.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, Input::TouchPhase::Began);
  EXPECT_NEAR(Input::GetTouch(0).position.x, 400, 0.01f);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 300, 0.01f);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3) << "a name with spaces";
  EXPECT_GT(Input::GetTouch(1).position.x, 400);
  // One line each for the object behind the camera, the missing one and the incomplete name.
  EXPECT_EQ(t.log().Count("input script: no object named "), 3u) << t.log().Dump();
  EXPECT_TRUE(t.log().Contains("input script: no object named Two Words in front")) << "only the whole name matches";
  // The finger has to be a number that is not negative.
  EXPECT_EQ(InputScript::Parse("0 touch on -1 Ahead\n0 touch on x Ahead\n").errorCount(), 2u);
}

TEST(InputTest, APressLineWithAncestorsClicksOnlyAButtonBelowThem) {
  TestRuntime t(0.25);
  std::vector<std::string> clicks;
  // Two stores, each with the same button some levels down.
  auto store = [&](const char* storeName) {
    Engine::GameObject* root = Engine::GameObject::Create(storeName);
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->transform()->SetParent(root->transform(), false);
    Engine::GameObject* go = Engine::GameObject::Create("btn_Enter");
    // The holder puts a level between store and button, so a path can either name it or leave it
    // out.
    go->transform()->SetParent(holder->transform(), false);
    go->AddComponent<Engine::UIButton>()->onClick.Add([&clicks, storeName] { clicks.push_back(storeName); });
  };
  store("Store_A");
  store("Store_B");
  // The part before the last slash names ancestors from the outside in, and levels may be left
  // out: both Store_B paths reach its button. Holder lies below Store_B, so the third path has the
  // order wrong, and the fourth names a store that does not exist.
  InputScript::Parse("0.3 press Store_B/btn_Enter\n0.3 press Store_B/Holder/btn_Enter\n"
                     "0.3 press Holder/Store_B/btn_Enter\n0.3 press Store_C/btn_Enter\n")
      .Start();
  t.Frames(2);
  // Store_A holds a button of the same name and was made first, yet it gets no click.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Store_B", "Store_B"}));
  EXPECT_TRUE(t.log().Contains("no active button named Holder/Store_B/btn_Enter")) << t.log().Dump();
  EXPECT_TRUE(t.log().Contains("no active button named Store_C/btn_Enter")) << t.log().Dump();
}

TEST(InputTest, APressedTextInputTakesTheTypedTextAndSubmitsOnReturn) {
  TestRuntime t(0.25);
  auto input = [](const char* name) {
    return Engine::GameObject::Create(name)->AddComponent<Engine::UIInput>();
  };
  Engine::UIInput* name = input("UserName");
  Engine::UIInput* password = input("Password");
  int submits = 0;
  password->onSubmit.Add([&submits] { ++submits; });
  // Lines with the same time run in order, so the press selects the input before the text arrives.
  // The literals are split after \xa9 because "c" is a hex digit and would lengthen the escape.
  InputScript::Parse(
      "0.3 press UserName\n0.3 text tester\n"
      "0.8 press Password\n0.8 text s\xc3\xa9" "cretX\n1.3 text \b\b\n")
      .Start();
  t.Frames(2);
  EXPECT_EQ(name->value(), "tester");
  EXPECT_TRUE(name->isSelected());
  t.Frames(2);
  EXPECT_FALSE(name->isSelected()) << "one text input takes the typing at a time";
  // Pressing the second input moved the typing there, accented letter included.
  EXPECT_EQ(password->value(), "s\xc3\xa9" "cretX");
  EXPECT_EQ(submits, 0);
  t.Frames(2);
  // The two backspaces take off "X" and "t".
  EXPECT_EQ(password->value(), "s\xc3\xa9" "cre") << "each backspace takes one character";
  EXPECT_EQ(submits, 0);
  // Typed directly, since a line break in a script would end its line.
  Engine::Input::TypeText("\n");
  t.Frames(1);
  EXPECT_EQ(password->value(), "s\xc3\xa9" "cre") << "a line break is not typed";
  EXPECT_EQ(submits, 1);
  // The input that is no longer selected has kept its text through all the later typing.
  EXPECT_EQ(name->value(), "tester");
}

}  // namespace
