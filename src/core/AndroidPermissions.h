#pragma once
// The storage-permission flow: asks the device for read and write access to external storage,
// explains a refusal in the device's language (English, French, German, Portuguese, Russian or
// Spanish; any other language gets English) and quits when access is refused for good. Nothing
// in the start-up runs it; the first scene goes straight to "Splash".
#include <string>
#include <vector>

class AndroidPermissions {
 public:
  // Whether both permissions were granted, as the last request flow found.
  inline static bool permissionGranted = false;
  static const std::vector<std::string>& getPermissionList();
  static bool permissionAlreadyGranted();

  // The request flow; `inDismiss` has no effect.
  static void OnRequestPermissions(bool inShowPermissionDialog, bool inDismiss);
  // The explanation dialog (first request or, with `inAttempt`, a repeated one); dismissing it
  // runs the flow again with explanations on.
  static void RequestPermissionExplanation(bool inAttempt);
  // The refusal dialog: its button or dismissing it quits.
  static void DeniedPermission();
  static void OpenSettingsScreen();
  static void Quit(bool inDismiss);

  // The texts in the device's language.
  static std::string GetExplanationTitle(bool inAttempt);
  static std::string GetExplanationBody(bool inAttempt);
  static std::string GetExplanationButton();
  static std::string GetDeniedTitle();
  static std::string GetDeniedBody();
  static std::string GetDeniedButton();
  static std::string GetSettingsLabel();
};
