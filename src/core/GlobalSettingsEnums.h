#pragma once
#include <cstdint>
#include <string>

#include "core/DeviceQualityLevel.h"

// Server tier of a build; personal developer tiers take the values between PROD and LOCAL.
enum class ServerTier : int32_t { DEV = 0, STAGE = 1, PROD = 2, LOCAL = 99 };
// The member's name, or the number of an unnamed tier.
std::string ToString(ServerTier tier);

enum class EEditorPlatform : int32_t { MOBILE = 0, STANDALONE = 1, CONSOLE = 2, WEBPLAYER = 3 };

// Where bundles come from.
enum class BundleManagerMode : int32_t { DownloadBundles = 0, LocalFiles = 30 };
const char* ToString(BundleManagerMode mode);

// The platforms of bundles and charts.
enum class SimplePlatform : int32_t { WIN32 = 0, iOS = 10, Android = 20, OSX = 30, WEBGL = 40, Unknown = 100 };
const char* ToString(SimplePlatform platform);

enum class AudioQualityLevel : int32_t { Low = 5, High = 15 };
