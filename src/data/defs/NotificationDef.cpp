/*
 * Reads a notification's row; absent columns give "Missing" or -1, replacing the defaults declared
 * for the fields.
 */
#include "data/defs/NotificationDef.h"

void NotificationDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizedMessageRefID = LoadString("LocalizedMessageRef");
  localizedButtonRefID = LoadString("LocalizedButtonRef");
  importance = LoadInt("Importance");
  calendarRefID = LoadString("CalendarRef");
  hourOfDay = LoadInt("HourOfDay");
  soundName = LoadString("SoundName");
}
