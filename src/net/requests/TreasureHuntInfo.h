#pragma once
// One treasure hunt in progress: the avatar def sent on it and when.
#include <string>
#include <utility>

#include "util/DateTime.h"

struct TreasureHuntInfo {
  TreasureHuntInfo() = default;
  TreasureHuntInfo(std::string avatarDef, DateTime time) : avatarDefId(std::move(avatarDef)), dateTime(time) {}

  std::string avatarDefId;
  DateTime dateTime;
};
