#pragma once
// Runtime permissions of the device ("android.permission.CAMERA",
// "android.permission.WRITE_EXTERNAL_STORAGE"...) and the application's settings screen.
//
// A request waits for answers, which tests (or the `--input` script) give per permission:
// granted, denied (the device would advise an explanation) or denied for good (it would not).
// When every permission of a request has its answer, its callback runs on the main thread in the
// next frame-service step. An answer given while no request asks for that permission waits for
// the next request that does. Granted permissions are remembered: `Has` answers true, and a
// request for permissions all granted already is answered without waiting. Nothing is asked
// without a request; every request and settings-screen opening is recorded.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class PermissionAnswer { Granted, Denied, DeniedForGood };

class DevicePermissions {
 public:
  struct Result {
    std::string permission;
    PermissionAnswer answer;
  };
  using Callback = std::function<void(const std::vector<Result>&)>;

  static bool Has(const std::string& permission);
  static void Request(std::vector<std::string> permissions, Callback callback);
  // The application's page of the device settings ("android.settings.APPLICATION_SETTINGS").
  static void OpenSettingsScreen(const std::string& action = "android.settings.APPLICATION_SETTINGS");

  // --- set by tests and the input script ---
  static void SetGranted(const std::string& permission, bool granted);
  static void Answer(const std::string& permission, PermissionAnswer answer);
  // Permissions asked for by each request so far, in order.
  static const std::vector<std::vector<std::string>>& Requests();
  // Requests still waiting for an answer.
  static size_t PendingCount();
  static const std::vector<std::string>& OpenedSettingsScreens();
};

}  // namespace Engine
