#pragma once
// A seasonal variant of a level: its own scene and bundle, replacing the level's while one of
// its calendars is available (or always, without calendars), or loaded on top (additive).
// Higher priority first among the active ones.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/BundledDef.h"

class CalendarDef;

class LevelOverrideDef : public BundledDef {
  KVRT_TYPE(LevelOverrideDef, BundledDef, "LevelOverrideDef")

 public:
  bool isAdditive = false;
  std::string engineLevelName = "Missing";
  std::string musicTrackID = "Missing";
  std::optional<std::vector<std::string>> calendarRefs;
  int32_t priority = -1;

  void LoadEntry() override;
  // Resolves the calendars again (kept as the last resolved list): none, or one available.
  bool IsAvailable();

 private:
  std::vector<std::shared_ptr<CalendarDef>> _calendarDefs;
};
