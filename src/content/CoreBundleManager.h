#pragma once
#include "core/GlobalSettingsEnums.h"

// The bundle manager's platform look-up (the rest of the bundle manager comes with bundles).
class CoreBundleManager {
 public:
  // The running platform: desktop players OSX and WIN32, phones iOS and Android, the web player
  // WEBGL; any other platform logs an error and gives Unknown.
  static SimplePlatform GetSimplePlatformFromRunTime();
};
