// The storage-permission flow against the platform's recorded device services: texts by device
// language, the granted, refused and refused-for-good roads, and the explanation's repeat.
#include "core/AndroidPermissions.h"

#include <gtest/gtest.h>

#include "engine/DevicePermissions.h"
#include "engine/NativeDialog.h"
#include "support/TestRuntime.h"

namespace {

using Engine::DevicePermissions;
using Engine::NativeDialog;
using Engine::PermissionAnswer;

// The flow asks for these two together, read before write, and the tests compare the recorded
// request in that order.
constexpr const char* kRead = "android.permission.READ_EXTERNAL_STORAGE";
constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

// Builds runtime options that differ from the defaults only in the device language.
Engine::RuntimeOptions InLanguage(const std::string& language) {
  Engine::RuntimeOptions o;
  o.device.systemLanguage = language;
  return o;
}

// Romanian has no texts of its own here and expects the English ones, so it stands for the
// fallback. The Russian repeated title is expected in Latin letters, unlike the other Russian
// texts.
TEST(AndroidPermissionsTest, TextsFollowTheSystemLanguage) {
  struct Case {
    const char* language;
    const char* deniedTitle;
    const char* deniedButton;
    const char* settings;
    const char* repeatedTitle;
  } cases[] = {
      {"English", "Permissions Denied", "DISMISS", "SETTINGS", "Missing Permission"},
      {"Romanian", "Permissions Denied", "DISMISS", "SETTINGS", "Missing Permission"},
      {"Portuguese", "Permissão Recusada", "REJEITAR", "CONFIGURAÇÕES", "Ausência de Permissão"},
      {"French", "Permission refusée", "REJETER", "PARAMÈTRES", "Permission manquante"},
      {"German", "Erlaubnis Verweigert", "ABWEISEN", "EINSTELLUNGEN", "Fehlende Erlaubnis"},
      {"Russian", "Доступ запрещен", "отклонять", "настройки", "Otsutstviye razresheniya"},
      {"Spanish", "Permiso Denegado", "RECHAZAR", "CONFIGURACIÓN", "Sin Permiso"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is part of the runtime's options, so each case needs a new runtime before it
    // reads a text.
    TestRuntime t(1.0 / 60.0, InLanguage(c.language));
    EXPECT_EQ(AndroidPermissions::GetDeniedTitle(), c.deniedTitle);
    EXPECT_EQ(AndroidPermissions::GetDeniedButton(), c.deniedButton);
    EXPECT_EQ(AndroidPermissions::GetSettingsLabel(), c.settings);
    // True selects the title for a repeated explanation; false gives the first-time wording
    // checked below the loop.
    EXPECT_EQ(AndroidPermissions::GetExplanationTitle(true), c.repeatedTitle);
    EXPECT_EQ(AndroidPermissions::GetExplanationButton(), "OK");
  }
  TestRuntime t(1.0 / 60.0, InLanguage("English"));
  EXPECT_EQ(AndroidPermissions::GetExplanationTitle(false), "Permission Required");
  EXPECT_EQ(AndroidPermissions::GetExplanationBody(false),
            "In order to play, Tarrowind - Brightmoss! needs access to the device storage.");
  EXPECT_EQ(AndroidPermissions::GetExplanationBody(true),
            "Tarrowind - Brightmoss! needs to access the external storage in order to work.");
}

TEST(AndroidPermissionsTest, AlreadyGrantedShowsNothing) {
  TestRuntime t;
  DevicePermissions::SetGranted(kRead, true);
  DevicePermissions::SetGranted(kWrite, true);
  // Cleared first, so that the check after the call proves that the flow sets the flag even when
  // it has nothing to ask.
  AndroidPermissions::permissionGranted = false;
  AndroidPermissions::OnRequestPermissions(true, false);
  EXPECT_TRUE(AndroidPermissions::permissionGranted);
  EXPECT_TRUE(DevicePermissions::Requests().empty());
  EXPECT_EQ(NativeDialog::OpenCount(), 0u);
  EXPECT_EQ(t.log().Count("User already granted all these permissions: " + std::string(kRead) + "," + kWrite), 1u);
}

// Access counts as granted only if both answers are. A plain refusal opens a dialog only when the
// caller allows it, whereas a refusal for good opens one even with showDialog false, and one such
// answer out of two is enough.
TEST(AndroidPermissionsTest, AnswersDecideTheRoad) {
  struct Case {
    const char* name;
    PermissionAnswer read, write;
    bool showDialog;
    bool granted;
    const char* dialogTitle;  // nullptr: none
  } cases[] = {
      {"both granted", PermissionAnswer::Granted, PermissionAnswer::Granted, true, true, nullptr},
      {"plain refusal, no dialog", PermissionAnswer::Granted, PermissionAnswer::Denied, false, false, nullptr},
      {"plain refusal", PermissionAnswer::Denied, PermissionAnswer::Granted, true, false, "Missing Permission"},
      {"refused for good", PermissionAnswer::DeniedForGood, PermissionAnswer::Denied, false, false,
       "Permissions Denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRuntime t;
    AndroidPermissions::OnRequestPermissions(c.showDialog, false);
    // Both permissions must go out as one request, not as two requests with one name each.
    ASSERT_EQ(DevicePermissions::Requests().size(), 1u);
    EXPECT_EQ(DevicePermissions::Requests()[0], (std::vector<std::string>{kRead, kWrite}));
    DevicePermissions::Answer(kRead, c.read);
    DevicePermissions::Answer(kWrite, c.write);
    // The flow handles the recorded answers during a frame, so results are checked after it.
    t.Frames(1);
    EXPECT_EQ(AndroidPermissions::permissionGranted, c.granted);
    // The searched text stops at the bracket, so it matches whatever answer was logged and the
    // check holds for each case.
    EXPECT_EQ(t.log().Count("Permission [" + std::string(kRead) + "] is ["), 1u) << t.log().Dump();
    if (c.dialogTitle == nullptr) {
      EXPECT_EQ(NativeDialog::OpenCount(), 0u);
      continue;
    }
    ASSERT_EQ(NativeDialog::OpenCount(), 1u);
    // "Missing Permission" is the repeated title, so even the first plain refusal in a run gets
    // the repeated wording.
    EXPECT_EQ(NativeDialog::ShownDialogs().back().title, c.dialogTitle);
  }
}

TEST(AndroidPermissionsTest, RefusalForGoodQuitsAfterItsDialog) {
  TestRuntime t;
  AndroidPermissions::OnRequestPermissions(false, false);
  DevicePermissions::Answer(kRead, PermissionAnswer::DeniedForGood);
  DevicePermissions::Answer(kWrite, PermissionAnswer::DeniedForGood);
  t.Frames(1);
  // The log writes a refusal for good as Denied too. The explanation flag tells them apart: False
  // here, True after a plain refusal.
  EXPECT_EQ(t.log().Count("Permission [" + std::string(kWrite) + "] is [Denied], should show explanation?: False"), 1u);
  // Two permissions were refused for good, but the user sees a single dialog.
  ASSERT_EQ(NativeDialog::OpenCount(), 1u);
  EXPECT_EQ(NativeDialog::ShownDialogs().back().buttons, (std::vector<std::string>{"DISMISS"}));
  // Quitting has to wait until the dialog is answered, so the user can read why the game closes.
  EXPECT_FALSE(t.rt().HasQuit());
  ASSERT_TRUE(NativeDialog::Answer(0));
  t.Frames(1);
  EXPECT_TRUE(t.rt().HasQuit());
}

// Separates two ways to close the explanation: pressing its button, answered as index 0, and
// dismissing it, answered as -1.
TEST(AndroidPermissionsTest, DismissedExplanationAsksAgain) {
  TestRuntime t;
  AndroidPermissions::OnRequestPermissions(true, false);
  DevicePermissions::Answer(kRead, PermissionAnswer::Denied);
  DevicePermissions::Answer(kWrite, PermissionAnswer::Denied);
  t.Frames(1);
  EXPECT_EQ(t.log().Count("Permission [" + std::string(kRead) + "] is [Denied], should show explanation?: True"), 1u);
  ASSERT_EQ(NativeDialog::OpenCount(), 1u);
  const NativeDialog::Shown& shown = NativeDialog::ShownDialogs().back();
  EXPECT_EQ(shown.message, "Tarrowind - Brightmoss! needs to access the external storage in order to work.");
  EXPECT_EQ(shown.buttons, (std::vector<std::string>{"OK"}));
  ASSERT_TRUE(NativeDialog::Answer(0));
  t.Frames(1);
  // Requests are recorded over the whole run, so a count still at 1 means that the button started
  // no new one.
  EXPECT_EQ(DevicePermissions::Requests().size(), 1u) << "the button does nothing by itself";
  // Opens the explanation directly, because the first dialog has already been answered.
  AndroidPermissions::RequestPermissionExplanation(false);
  ASSERT_TRUE(NativeDialog::Answer(-1));
  t.Frames(1);
  // The count rises from 1 to 2 because the dismissal sends the same request again.
  EXPECT_EQ(DevicePermissions::Requests().size(), 2u) << "dismissing runs the flow again";
  AndroidPermissions::OpenSettingsScreen();
  EXPECT_EQ(DevicePermissions::OpenedSettingsScreens(), (std::vector<std::string>{"android.settings.APPLICATION_SETTINGS"}));
}

}  // namespace
