// The device services of the headless runtime: clipboard, vibration, permissions and native
// dialogs, answered by the test as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clipboard.h"
#include "engine/DevicePermissions.h"
#include "engine/NativeDialog.h"
#include "engine/Vibration.h"
#include "support/TestRuntime.h"

namespace {

using Engine::DevicePermissions;
using Engine::PermissionAnswer;

const std::string kCamera = "android.permission.CAMERA";
const std::string kRead = "android.permission.READ_EXTERNAL_STORAGE";
const std::string kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

TEST(ClipboardTest, TextReadsBackByteForByte) {
  TestRuntime t;
  EXPECT_EQ(Engine::Clipboard::GetText(), "");
  // An emoji outside the basic plane, a combining acute accent, a NUL and a line feed.
  const std::string text = std::string("pet \xF0\x9F\x90\xBE e\xCC\x81\n", 13) + std::string(1, '\0') + "end";
  // The text has 4 bytes for "pet ", 4 for the emoji, 2 for " e", 2 for the accent and 1 for the
  // line feed, 13 in all; the NUL and "end" make 17. A text cut at the NUL would fail the size
  // check.
  Engine::Clipboard::SetText(text);
  EXPECT_EQ(Engine::Clipboard::GetText(), text);
  EXPECT_EQ(Engine::Clipboard::GetText().size(), 17u);
}

TEST(VibrationTest, CallsAreRecordedInOrderAndCounted) {
  TestRuntime t;
  Engine::Vibration::Vibrate();
  Engine::Vibration::VibratePattern({0, 100, 50, 200}, 2);
  Engine::Vibration::Cancel();
  Engine::Vibration::Vibrate(30);
  using Kind = Engine::Vibration::Call::Kind;
  const auto& calls = Engine::Vibration::Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, Kind::Vibrate);
  // A call without a duration is recorded as a pattern of one 400 entry, in the same form as the
  // explicit 30 below.
  EXPECT_EQ(calls[0].pattern, std::vector<int64_t>{400});
  EXPECT_EQ(calls[1].kind, Kind::Pattern);
  EXPECT_EQ(calls[1].pattern, (std::vector<int64_t>{0, 100, 50, 200}));
  EXPECT_EQ(calls[1].repeat, 2);
  EXPECT_EQ(calls[2].kind, Kind::Cancel);
  EXPECT_EQ(calls[3].pattern, std::vector<int64_t>{30});
  // Four calls are recorded but only three counted, because Cancel starts no vibration.
  EXPECT_EQ(Engine::Vibration::Count(), 3);
}

// Counts the callbacks and keeps the results of the latest one. The callback captures this
// object's address, so it must stay alive and in place until its requests have been answered.
struct Answers {
  int calls = 0;
  std::vector<DevicePermissions::Result> last;
  DevicePermissions::Callback Callback() {
    return [this](const std::vector<DevicePermissions::Result>& r) {
      ++calls;
      last = r;
    };
  }
};

// A request stays pending, however many frames pass, until the user answers; the answer is then
// delivered by the next frame and not from inside Answer. Both halves are checked by reading the
// call count before and after a frame.
TEST(DevicePermissionsTest, ADeniedCameraCallsBackDeniedAndNothingIsAskedAgainWithoutANewRequest) {
  TestRuntime t;
  EXPECT_FALSE(DevicePermissions::Has(kCamera));
  Answers a;
  DevicePermissions::Request({kCamera}, a.Callback());
  t.Frames(3);
  EXPECT_EQ(a.calls, 0);  // waiting for the user
  EXPECT_EQ(DevicePermissions::PendingCount(), 1u);
  DevicePermissions::Answer(kCamera, PermissionAnswer::Denied);
  EXPECT_EQ(a.calls, 0);  // answers arrive in the next frame
  t.Frames(1);
  ASSERT_EQ(a.calls, 1);
  ASSERT_EQ(a.last.size(), 1u);
  EXPECT_EQ(a.last[0].permission, kCamera);
  EXPECT_EQ(a.last[0].answer, PermissionAnswer::Denied);
  EXPECT_FALSE(DevicePermissions::Has(kCamera));
  // Further frames must neither repeat the callback nor ask again: one request gives one callback.
  t.Frames(5);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(DevicePermissions::Requests().size(), 1u);
  EXPECT_EQ(DevicePermissions::PendingCount(), 0u);

  // An earlier denial does not block a new request. Once that is granted, Has turns true and the
  // request log holds both requests.
  DevicePermissions::Request({kCamera}, a.Callback());
  DevicePermissions::Answer(kCamera, PermissionAnswer::Granted);
  t.Frames(1);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(a.last[0].answer, PermissionAnswer::Granted);
  EXPECT_TRUE(DevicePermissions::Has(kCamera));
  EXPECT_EQ(DevicePermissions::Requests().size(), 2u);
}

// Results come back one per permission, in the order requested, even when some were settled
// earlier. An answer given before its request is kept for it, so the pair completes in a single
// frame.
TEST(DevicePermissionsTest, ARequestWaitsForEachOfItsPermissionsAndKeepsTheirOrder) {
  TestRuntime t;
  DevicePermissions::SetGranted(kRead, true);
  Answers already;
  DevicePermissions::Request({kRead}, already.Callback());
  t.Frames(1);
  ASSERT_EQ(already.calls, 1);  // granted before: no waiting
  EXPECT_EQ(already.last[0].answer, PermissionAnswer::Granted);

  DevicePermissions::Answer(kWrite, PermissionAnswer::DeniedForGood);  // before any request asks
  Answers both;
  DevicePermissions::Request({kRead, kWrite}, both.Callback());
  t.Frames(1);
  ASSERT_EQ(both.calls, 1);
  ASSERT_EQ(both.last.size(), 2u);
  EXPECT_EQ(both.last[0].permission, kRead);
  EXPECT_EQ(both.last[0].answer, PermissionAnswer::Granted);
  EXPECT_EQ(both.last[1].permission, kWrite);
  EXPECT_EQ(both.last[1].answer, PermissionAnswer::DeniedForGood);

  DevicePermissions::OpenSettingsScreen();
  EXPECT_EQ(DevicePermissions::OpenedSettingsScreens(), std::vector<std::string>{"android.settings.APPLICATION_SETTINGS"});
}

// The throwing request comes first, so the second callback runs only if the exception is caught
// for each callback separately. The exception's text must reach the log.
TEST(DevicePermissionsTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
  TestRuntime t;
  Answers after;
  DevicePermissions::Request({kCamera}, [](const auto&) { throw std::runtime_error("window gone"); });
  DevicePermissions::Request({kCamera}, after.Callback());
  // Two requests wait for the same permission and two answers are given, so both callbacks are due
  // in the one frame that follows.
  DevicePermissions::Answer(kCamera, PermissionAnswer::Denied);
  DevicePermissions::Answer(kCamera, PermissionAnswer::Denied);
  t.Frames(1);
  EXPECT_EQ(after.calls, 1);
  EXPECT_TRUE(t.log().Contains("window gone"));
}

// Answer goes to the oldest open dialog, and its button number reaches that dialog's callback in
// the next frame. The number is passed on unchanged, so -1 arrives as -1 although no button has
// that index.
TEST(NativeDialogTest, ADialogAnsweredOneCallsBackOneAndDialogsAnswerInOrder) {
  TestRuntime t;
  std::vector<std::string> calls;
  Engine::NativeDialog::Show("Permissions Denied", "enable storage", {"Settings", "Quit"},
                             [&](int b) { calls.push_back("first " + std::to_string(b)); });
  Engine::NativeDialog::Show("Second", "", {"OK"}, [&](int b) { calls.push_back("second " + std::to_string(b)); });
  EXPECT_EQ(Engine::NativeDialog::OpenCount(), 2u);
  EXPECT_TRUE(Engine::NativeDialog::Answer(1));
  t.Frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
  EXPECT_TRUE(Engine::NativeDialog::Answer(-1));
  // With both dialogs answered there is nothing to take the number, so Answer reports false, and
  // the next frame adds only the second dialog's call.
  EXPECT_FALSE(Engine::NativeDialog::Answer(0));  // none left open
  t.Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second -1"}));
  // Answered dialogs stay in this list, so their title, message and buttons can still be checked
  // after they have closed.
  const auto& shown = Engine::NativeDialog::ShownDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "Permissions Denied");
  EXPECT_EQ(shown[0].message, "enable storage");
  EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Settings", "Quit"}));
}

}  // namespace
