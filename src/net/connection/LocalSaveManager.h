#pragma once
// The game's local-save manager: the core one with three key names of its own.
#include <string_view>

#include "core/CoreLocalSaveManager.h"

class LocalSaveManager : public CoreLocalSaveManager {
 public:
  static constexpr std::string_view VELMORAJOURNALVERSION = "VelmoraJournalVersion";
  static constexpr std::string_view NONPREFS = "NonPrefs";
  static constexpr std::string_view DEVICEID = "DeviceID";
};
