/*
 * Reads a level variant's row, then answers from its calendars, looked up anew at each check that
 * has ids, whether it applies.
 */
#include "data/defs/LevelOverrideDef.h"

#include "data/charts/CalendarChartData.h"

void LevelOverrideDef::LoadEntry() {
  BundledDef::LoadEntry();
  isAdditive = LoadBool("IsAdditive");
  engineLevelName = LoadString("EngineLevelName");
  musicTrackID = LoadString("MusicTrack");
  calendarRefs = LoadStringList("CalendarRefs");
  priority = LoadInt("Priority");
}

bool LevelOverrideDef::IsAvailable() {
  _calendarDefs.clear();
  if (!calendarRefs || calendarRefs->empty()) return true;
  _calendarDefs = CalendarChartData::GetDefsWithDefIDs(*calendarRefs, true);
  // Ids that resolve to no calendar count as no restriction, like an empty list.
  if (_calendarDefs.empty()) return true;
  for (const auto& calendar : _calendarDefs)
    if (calendar->IsAvailable()) return true;
  return false;
}
