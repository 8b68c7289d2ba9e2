#pragma once
// Platform facts the data and core layers ask of the device.
#include <string>

class CorePlatformUtils {
 public:
  // A desktop target; false on every device (the client runs as a phone build).
  static bool IsStandalone() { return false; }
  // The engine's device model, read while the cached text is empty and then kept.
  static const std::string& ModelName();
  // Forgets the cached model (tests).
  static void ResetStatics();
};
