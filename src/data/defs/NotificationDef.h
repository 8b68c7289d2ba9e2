#pragma once
// A local notification: message and button texts (localisation ids), importance (0 or below:
// never scheduled), the calendar during which it is scheduled, the hour it fires, its sound.
#include <cstdint>
#include <string>

#include "data/defs/BaseDef.h"

class NotificationDef : public BaseDef {
  KVRT_TYPE(NotificationDef, BaseDef, "NotificationDef")

 public:
  std::string localizedMessageRefID;
  std::string localizedButtonRefID;
  int32_t importance = 0;
  std::string calendarRefID;
  int32_t hourOfDay = 0;
  std::string soundName;

  void LoadEntry() override;
};
