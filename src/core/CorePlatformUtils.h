#pragma once
// What kind of device and build the game runs on: mobile, standalone, console, editor,
// development build, store, sensors, rotation, Chromebook. Inside the engine's editor the global
// settings' test platform (useEditorTestPlatform, editorTestPlatform) stands in for the device.
// DeviceType, MotionControlSupported and RotationSupported are worked out once and kept for the
// run (ResetStatics forgets them); the other answers are read afresh.
#include <string>

class CorePlatformUtils {
 public:
  static bool IsEditor();
  static bool IsDebug();
  // Only inside the editor with the test platform STANDALONE; false on every device.
  static bool IsStandalone();
  static bool IsStandaloneWindows() { return false; }
  static bool IsStandaloneMac() { return false; }
  static bool IsStandaloneLinux() { return false; }
  static bool IsWebPlayer() { return false; }
  // The Android store build.
  static bool IsGooglePlay() { return true; }
  static bool IsSteam() { return false; }
  static bool IsAmazon() { return false; }
  static bool IsApple() { return false; }
  static bool IsMobile();
  // The test platform CONSOLE in the editor; else the engine's console flag when mobile or
  // standalone, and true when neither.
  static bool IsConsole();
  static bool AccelerometerSupported();
  static bool GyroscopeSupported();
  // "phone" (a diagonal of 6.5 inches or less), "tablet", "standalone", "console", "unknown".
  static const std::string& DeviceType();
  // sqrt((width / dpi)^2 + (height / dpi)^2) of the screen in pixels; infinite at 0 dpi.
  static double ScreenDiagonalInches();
  // The engine's device model, read while the cached text is empty and then kept.
  static const std::string& ModelName();
  static bool IsChromebook();
  // A gyroscope or an accelerometer, on neither a Chromebook nor a standalone build.
  static bool MotionControlSupported();
  // Motion control, not standalone, not a Chromebook: automatic rotation is allowed.
  static bool RotationSupported();
  // Forgets the cached values (tests).
  static void ResetStatics();
};
